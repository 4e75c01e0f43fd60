// A small Windows program that the system suite starts as a child: it does
// what its arguments say, one after the other.
//   --out=TEXT --err=TEXT   a line on standard output (error)
//   --env=NAME              the variable's value, or "(none)", on standard output
//   --args                  every later argument on a line of its own, then ends
//   --lines=N               N lines of 3000 'x' on standard error
//   --echo                  standard input's lines back to standard output, until its end
//   --pidfile=PATH          our process id, then those of the children we started, into PATH
//   --spawn                 starts another of us that sleeps (a grandchild)
//   --own-child             starts another of us that sleeps, through sys::Child, ending with us
//   --sleep                 sleeps until it is ended
//   --exit=N                ends with status N
//   --abort                 aborts, as the updater does (sys::abortAsOnLinux)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/system/system.h"

namespace {

std::wstring ownPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

DWORD spawnSleeper() {
    std::wstring command = L"\"" + ownPath() + L"\" --sleep";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return 0;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return info.dwProcessId;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = sys::arguments(argc, argv);
    std::vector<unsigned long> children;
    std::string pidFile;
    sys::Child ownChild;
    auto writePids = [&] {
        if (pidFile.empty()) return;
        std::ofstream out(pidFile + ".tmp");
        out << GetCurrentProcessId();
        for (unsigned long child : children) out << ' ' << child;
        out << '\n';
        out.close();
        MoveFileExW(std::wstring(pidFile.begin(), pidFile.end()).append(L".tmp").c_str(),
                    std::wstring(pidFile.begin(), pidFile.end()).c_str(), MOVEFILE_REPLACE_EXISTING);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* name) -> const char* {
            const std::string prefix = std::string(name) + "=";
            return arg.rfind(prefix, 0) == 0 ? arg.c_str() + prefix.size() : nullptr;
        };
        if (const char* text = value("--out")) {
            std::cout << text << std::endl;
        } else if (const char* text = value("--err")) {
            std::cerr << text << std::endl;
        } else if (const char* name = value("--env")) {
            const char* found = std::getenv(name);
            std::cout << (found ? found : "(none)") << std::endl;
        } else if (arg == "--args") {
            for (++i; i < args.size(); ++i) std::cout << '[' << args[i] << ']' << '\n';
            std::cout.flush();
            return 0;
        } else if (const char* count = value("--lines")) {
            const std::string line(3000, 'x');
            for (int n = std::atoi(count); n > 0; --n) std::cerr << n << line << '\n';
            std::cerr.flush();
        } else if (arg == "--echo") {
            std::string line;
            while (std::getline(std::cin, line)) std::cout << "ecou " << line << std::endl;
        } else if (const char* path = value("--pidfile")) {
            pidFile = path;
            writePids();
        } else if (arg == "--spawn") {
            children.push_back(spawnSleeper());
            writePids();
        } else if (arg == "--own-child") {
            sys::RunOptions options;
            options.endWithParent = true;
            if (ownChild.start({sys::programDirectory() + "child_helper.exe", "--sleep"}, options))
                children.push_back(static_cast<unsigned long>(ownChild.processId()));
            writePids();
        } else if (arg == "--abort") {
            std::cout.flush();
            sys::abortAsOnLinux();
            std::abort();
        } else if (arg == "--sleep") {
            Sleep(INFINITE);
        } else if (const char* status = value("--exit")) {
            std::cout.flush();
            return std::atoi(status);
        }
    }
    return 0;
}
