// The other processes of the registry tests: writers beside the test's own
// store, started through the child primitive. Exit status 0 when the work
// was done.
//   registry_child write STORE KEY NAME VALUE   one value, the key existing
//   registry_child writers STORE N COUNT         COUNT values and keys, named by N
//   registry_child big STORE                     a write killed by the file size limit
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/registry/registry.h"

using reg::Registry;
using reg::RootKey;

int main(int argc, char** argv) {
    const std::string command = argc > 2 ? argv[1] : "";
    try {
        Registry r(RootKey::LocalMachine, argv[2]);
        if (command == "write" && argc == 6) {
            if (!r.OpenKey(argv[3], false)) return 2;
            r.WriteString(argv[4], argv[5]);
            return 0;
        }
        if (command == "writers" && argc == 5) {
            const std::string n = argv[3];
            const int count = std::atoi(argv[4]);
            int status = 0;
            for (int i = 0; i < count; ++i) {
                if (!r.OpenKey("Software\\Shared", true)) status = 2;
                r.WriteString("c" + n + "_" + std::to_string(i), std::to_string(i));
                if (!r.CreateKey("sub" + n + "_" + std::to_string(i))) status = 3;
            }
            return status;
        }
        if (command == "big" && argc == 3) {
            ::prctl(PR_SET_DUMPABLE, 0);  // no core file
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (r.OpenKey("Software", false)) r.WriteString("Big", std::string(100000, 'x'));
            return 0;
        }
    } catch (...) {
        return 4;
    }
    std::fprintf(stderr, "registry_child: unknown command\n");
    return 64;
}
