// At exit the system's registration tool registers the control file that the
// accounting application uses; a failure is not reported.
#include "app/form1.h"
#include "platform/system/system.h"

namespace {
// The program's folder ends with a separator and one more goes before the
// file's name, as the registration tool has always been given it.
constexpr const char* kSeparator =
#ifdef _WIN32
    "\\";
#else
    "/";
#endif
}  // namespace

void TForm1::inregistreazaOcx() {
    const std::string program = (sys::systemDirectory() / "Regsvr32.exe").string();
    if (sys::run({program, "/s", "RU260Vude.ocx"}).started) return;
    sys::run({program, "/s", sys::programDirectory() + kSeparator + "RU260Vude.ocx"});
}
