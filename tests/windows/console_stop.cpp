// Ctrl-C in the console of a running program, as an administrator presses it:
//   console_stop.exe OUT ERR TEXT PROGRAM ARGUMENT...
// starts PROGRAM on our console with its standard output and error in the
// files OUT and ERR, waits until OUT holds TEXT, sends Ctrl-C to the
// console's processes (ignoring it itself) and ends with PROGRAM's status.
// Needs a console: under Wine, a terminal (script(1) gives one).
#include <windows.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::cerr << "usage: console_stop OUT ERR TEXT PROGRAM ARGUMENT...\n";
        return 2;
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    const std::wstring wanted(argv[3]);
    const std::string text(wanted.begin(), wanted.end());
    std::wstring command;
    for (int i = 4; i < argc; ++i) command += (i > 4 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
        std::cerr << "console_stop: cannot start the program (" << GetLastError() << ")\n";
        return 2;
    }
    // The run has begun when its report names the first company.
    bool seen = false;
    for (int i = 0; i < 1200 && !seen && WaitForSingleObject(info.hProcess, 50) == WAIT_TIMEOUT; ++i) {
        std::ifstream report(argv[1], std::ios::binary);
        std::ostringstream bytes;
        bytes << report.rdbuf();
        seen = bytes.str().find(text) != std::string::npos;
    }
    if (!seen) {
        std::cerr << "console_stop: the program ended or never wrote the text\n";
        TerminateProcess(info.hProcess, 1);
        return 2;
    }
    SetConsoleCtrlHandler(nullptr, TRUE);
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        std::cerr << "console_stop: no console to send Ctrl-C in (" << GetLastError() << ")\n";
        TerminateProcess(info.hProcess, 1);
        return 2;
    }
    if (WaitForSingleObject(info.hProcess, 60000) != WAIT_OBJECT_0) {
        std::cerr << "console_stop: the program did not end after Ctrl-C\n";
        TerminateProcess(info.hProcess, 1);
        return 2;
    }
    DWORD status = 0;
    GetExitCodeProcess(info.hProcess, &status);
    return static_cast<int>(status);
}
