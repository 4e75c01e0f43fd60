#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The few operating-system services the program uses: its folders and
// starting other programs. Nothing here names a type of one system, so that
// each system's implementation sits in a file of its own behind it.
namespace sys {

// The folder of the system's tools: $VELANTRIX_SYSTEM_DIR, else
// /usr/lib/velantrix/system.
std::filesystem::path systemDirectory();

// The folder of the running program, ending with a path separator.
std::string programDirectory();

// The local date and time now, written with strftime's `format`.
std::string localTime(const char* format);

// Where one standard stream of a child goes.
struct Stream {
    enum class Kind {
        Inherit,  // ours
        Null,     // nowhere (the null device)
        File,     // a file (see the flags)
        Capture,  // kept in memory: the last lines, each cut (see Capture)
        Pipe,     // a pipe we write to (input) or read lines from (output)
    };
    Kind kind = Kind::Inherit;
    std::filesystem::path file;
    // File: appended to, else created or truncated.
    bool append = false;
    // File: made new, never an existing file nor through a symbolic link
    // (the name may have been planted).
    bool exclusive = false;
    // File: held under an advisory lock for as long as the child (or what it
    // started) has it open, so that another process tells a file being
    // written from one left behind (see removeIfAbandoned).
    bool locked = false;

    static Stream inherit() { return {}; }
    static Stream null() { return {Kind::Null, {}, false, false, false}; }
    static Stream toFile(std::filesystem::path path) { return {Kind::File, std::move(path), false, false, false}; }
    static Stream appendTo(std::filesystem::path path) { return {Kind::File, std::move(path), true, false, false}; }
    // A new file, locked while it is written.
    static Stream newFile(std::filesystem::path path) { return {Kind::File, std::move(path), false, true, true}; }
    static Stream capture() { return {Kind::Capture, {}, false, false, false}; }
    static Stream pipe() { return {Kind::Pipe, {}, false, false, false}; }
};

// How much of a captured stream is kept: its last `lines` lines, each cut at
// `lineBytes` bytes. Memory stays bounded whatever the child writes.
struct Capture {
    std::size_t lines = 50;
    std::size_t lineBytes = 1024;
};

struct RunOptions {
    // Variables set (or replaced) in the child's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // Variables of ours the child does not get: names, or prefixes ending in
    // "*". The database client's variables (the password among them) go only
    // to a child that is given them in `environment`.
    std::vector<std::string> withheld{"PG*"};

    Stream input;
    Stream output;
    Stream errors;
    // Shorthands kept for callers that only send a stream to a file: when set,
    // the child's standard output (error) goes to this file, created or truncated.
    std::filesystem::path standardOutput;
    std::filesystem::path standardError;
    Capture capture;

    // Empty: ours.
    std::filesystem::path workingDirectory;
    // The child runs as this account (when we may change accounts).
    struct Account {
        std::uint32_t user;
        std::uint32_t group;
    };
    std::optional<Account> account;
    // The child's standard streams are a new terminal (a pseudo-terminal)
    // that it controls, in a session of its own: for a program that acts
    // otherwise on a terminal (a password asked for with echo off). We
    // type with write() and read what it shows with readSome() or
    // readLine(); input, output and errors above are then not used.
    bool terminal = false;
    // The child is killed when we end, however we end (a kill, a crash, a
    // Ctrl-C in the terminal of a window), not only when its owner ends it.
    bool endWithParent = false;
};

// Why a child did not start.
enum class StartFailure {
    None,
    NotFound,        // no such program
    NotPermitted,    // not executable for us, or in a folder we may not enter
    NotExecutable,   // not a program this system can run
    OutputFile,      // a stream's file could not be opened (see error())
    Other,
};

struct RunResult {
    bool started = false;
    StartFailure failure = StartFailure::None;
    int exitStatus = -1;  // the exit code, or 128 + signal number
    std::string error;    // why it did not start
    // Captured streams (Stream::capture()), last lines first to last.
    std::vector<std::string> output;
    std::vector<std::string> errors;
};

// Starts argv[0] (a path, or a name looked up in PATH) with the arguments
// as they are — no shell — and waits for it without a time limit.
RunResult run(const std::vector<std::string>& argv, const RunOptions& options = {});

// The file a shell would run for `program`: a name without a slash is looked
// up in PATH (an empty entry is the current folder), a path is taken as given
// and made absolute. Nothing when PATH has no executable file of that name.
std::optional<std::filesystem::path> resolveProgram(const std::string& program);

// Removes `file` when it is a regular file of ours that no live process
// holds locked (see Stream::locked): one left behind by a child that was
// killed. False when it is in use, not ours, or cannot be removed.
bool removeIfAbandoned(const std::filesystem::path& file);

// A name part no other process can guess: 16 hexadecimal digits.
std::string unpredictableName();

// An environment variable's value in UTF-8, or none when it is not set. On
// Windows the C library's getenv gives the ANSI code page's bytes, which
// mangle a password or a path with letters beyond it.
std::optional<std::string> environmentVariable(const char* name);

// The account the program runs as, for a log: its name and number
// ("root (uid 0)"; under sudo also who ran it); on Windows DOMAIN\user.
std::string accountName();

// The folder for a user's state files (the run log): $XDG_STATE_HOME when
// it is absolute, else ~/.local/state; on Windows %LOCALAPPDATA%. Empty when
// there is none.
std::filesystem::path stateDirectory();

// Makes the missing folders of `folder`, each readable by its owner only
// (0700; on Windows an access list naming the owner alone). Nothing, or why
// it failed.
std::optional<std::string> makePrivateFolders(const std::filesystem::path& folder);

// This process's id.
long long currentProcessId();

// A lock on a file of its own that processes share or one of them holds
// alone; it goes with the object, or with the process however it ends.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the lock file (made private when new). Nothing, or why not.
    std::optional<std::string> open(const std::filesystem::path& file);
    // Alone, without waiting: false when another holds the lock in any way.
    bool tryAlone();
    // Shared with others, waiting while one holds it alone; a lock held
    // alone becomes shared. Nothing, or why not.
    std::optional<std::string> share();

private:
    void close();
    std::intptr_t handle_ = -1;
};

// How a file of ours is opened for writing.
enum class WriteMode {
    Append,   // written at its end; made when missing
    Replace,  // emptied; made when missing
    New,      // made new: whatever already has the name is refused
};

// A file the program writes, opened so that nothing can lead the writes
// elsewhere: the program may run as an administrator, and a name in a
// folder others can write may have been planted. A symbolic link (on
// Windows a reparse point) at the name is never followed; only a regular
// file is written (a FIFO, a device or a folder is refused at once, never
// waited on); a file already there must be ours and have no other name; it
// is opened inside its folder as that folder was checked, and nothing is
// written into a folder that anyone may write unless it has the sticky bit
// (as /tmp has). Made new it is private (0600, on Windows an access list
// naming the owner alone); one of ours that others may read is made private.
class OwnFile {
public:
    OwnFile() = default;
    ~OwnFile();
    OwnFile(OwnFile&& other) noexcept;
    OwnFile& operator=(OwnFile&& other) noexcept;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    // Nothing, or why not: in words for the user (see refusedFile), or the
    // system's message. `owner`: the account a file already there must
    // belong to, when not ours (a child's output that runs as that account).
    std::optional<std::string> open(const std::filesystem::path& file, WriteMode mode,
                                    std::optional<std::uint32_t> owner = std::nullopt);
    bool isOpen() const { return handle_ != -1; }
    // Writes all of `text`; nothing, or why not.
    std::optional<std::string> write(std::string_view text);
    // Closes it; nothing, or why the last writes may not have reached it.
    std::optional<std::string> close();
    // The system's handle (a descriptor, on Windows a HANDLE), still ours.
    std::intptr_t handle() const { return handle_; }
    // Gives the handle up to the caller, who closes it.
    std::intptr_t release() { return std::exchange(handle_, -1); }

private:
    std::intptr_t handle_ = -1;
};

// Why a name is refused for writing, in the user's words.
enum class Refusal { Link, Folder, Fifo, Device, Socket, OtherOwner, OtherNames, Exists, OpenFolder, NoName };
std::string refusedFile(Refusal why);

// Writes `text` as the whole of `file` (an OwnFile made or emptied).
// Nothing, or why it failed.
std::optional<std::string> writePrivately(const std::filesystem::path& file, std::string_view text);

// Renames `from`, a regular file of ours, to `to` in one step; a regular
// file of ours with one name at `to` is replaced, anything else there (a
// link, a FIFO, a folder, another's file) is refused and stays. Nothing, or
// why not.
std::optional<std::string> renameOwnFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes `file` when it is a regular file of ours; nothing when there is no
// such name. Anything else at the name stays: nothing, or why not.
std::optional<std::string> removeOwnFile(const std::filesystem::path& file);

// While one lives, a stop asked for by a signal (SIGINT, SIGTERM; on
// Windows the console's events) is carried out by the code that holds it:
// a pass ends its statement and its session, a backup its dump tool, before
// the program ends. Outside of every one the program ends within about a
// second of the stop, whatever call it waits in (an open, a prompt, a
// connect). Threads may hold them at once.
class OrderlyStop {
public:
    OrderlyStop();
    ~OrderlyStop();
    OrderlyStop(const OrderlyStop&) = delete;
    OrderlyStop& operator=(const OrderlyStop&) = delete;

    // Whether any is alive now.
    static bool inProgress();
};

// Appends `text` to `file` in one write, so that the blocks of two programs
// at once do not mix. The file, and the folders made for it, are readable by
// their owner only (0600 and 0700; on Windows an access list that names the
// owner alone), and a file of ours that others may read is made private.
// Nothing, or why it failed.
std::optional<std::string> appendPrivately(const std::filesystem::path& file, std::string_view text);

// Whether we may make files in `folder`.
bool folderWritable(const std::filesystem::path& folder);

// Whether standard input comes from (standard error goes to) a terminal,
// on Windows a console.
bool inputIsTerminal();
bool errorsAreTerminal();
bool outputIsTerminal();
// The width in columns of the terminal's window standard output goes to; 0
// when there is none or it does not say.
int outputTerminalColumns();
// The columns a line printed on standard output may take: COLUMNS when it is
// a whole number from 1 up, else the terminal's width, else 80; nothing when
// standard output is not a terminal (a file or a pipe takes its lines whole).
std::optional<int> outputColumns();

// Whether standard output and standard error are one file (a terminal, or
// both redirected to one log).
bool outputsShared();

// Asks for a line with echo off on the controlling terminal (on Windows the
// console), else on standard input and standard error; the line without its end.
std::string promptHidden(const std::string& prompt);

// The program's arguments after its name, in UTF-8 (Windows hands them over
// in UTF-16; the narrow ones main() gets are in the ANSI code page).
std::vector<std::string> arguments(int argc, char** argv);

// From here an abort (a library's failed check, an exception nobody caught)
// ends the program with 134, as SIGABRT does on Linux, after a line on
// standard error. The C library of Windows ends it with 3, which callers of
// the updater read as "updated, rows to verify". Nothing to do on Linux.
void abortAsOnLinux();

// While it lives the console reads and writes UTF-8, as the program's texts
// are, and standard output and error carry the program's bytes as they are,
// lines ending in LF (Windows; a terminal elsewhere takes bytes as they
// are). The console's code pages come back when it goes.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned input_ = 0, output_ = 0;
};

// The tail of a stream kept in bounded memory: complete lines and the line
// being written, each cut at the limit.
class LineTail {
public:
    explicit LineTail(Capture limits = {}) : limits_(limits) {}
    void append(std::string_view bytes);
    // The kept lines, the unfinished last one included.
    std::vector<std::string> lines() const;
    // True when lines were dropped or cut.
    bool shortened() const { return shortened_; }

private:
    void endLine();
    Capture limits_;
    std::deque<std::string> lines_;
    std::string current_;
    bool currentCut_ = false;
    bool shortened_ = false;
};

// A child program that runs while we go on. It leads a process group of its
// own (on Windows a job object and a console process group), so that what it
// starts in turn ends with it and the terminal's Ctrl-C reaches only us, who
// decide what to stop. It is waited for through a
// handle that becomes ready when it ends, never by looking again and again.
// The destructor kills the whole group and reaps the child, so that nothing
// it started outlives its owner.
class Child {
public:
    Child();
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Starts argv[0] as run() does; false (with failure() and error()) when
    // it could not start.
    bool start(const std::vector<std::string>& argv, const RunOptions& options = {});
    StartFailure failure() const { return failure_; }
    const std::string& error() const { return error_; }
    // The child's process id, 0 before a start.
    long long processId() const { return pid_; }
    bool running() const { return pid_ > 0 && !ended_; }

    // Waits at most `timeout` for the child to end, reading captured streams
    // meanwhile; true once it has ended.
    bool wait(std::chrono::milliseconds timeout);
    bool poll() { return wait(std::chrono::milliseconds(0)); }
    // Waits without a time limit; the exit status.
    int waitForExit();
    // The exit code, or 128 + signal number; -1 while running.
    int exitStatus() const { return exitStatus_; }
    // The child's peak memory (resident set) in kilobytes, once it has ended.
    long peakMemoryKilobytes() const { return peakMemoryKb_; }
    // The processor time the child used, in user and in system mode, once it has ended.
    std::chrono::microseconds userTime() const { return userTime_; }
    std::chrono::microseconds systemTime() const { return systemTime_; }

    // The captured streams so far.
    std::vector<std::string> capturedOutput() const { return outputTail_.lines(); }
    std::vector<std::string> capturedErrors() const { return errorsTail_.lines(); }

    // A piped input: writes all of `text` (false when the child no longer
    // reads), or closes it so that the child sees its end.
    bool write(std::string_view text);
    void closeInput();
    // A piped output: the next line without its end, or nothing when none
    // comes within `limit` or the output has ended.
    std::optional<std::string> readLine(std::chrono::milliseconds limit);
    // A piped output or the terminal: what has come, waiting at most
    // `limit` for something; empty when nothing came or the output has ended.
    std::string readSome(std::chrono::milliseconds limit);

    // Sends a signal to the child's group. May be called from another thread
    // than the one that waits. Windows has no signals: the group ends at
    // once, with 128 + `number` as the child's exit status.
    void signal(int number);
    // Asks the group to end.
    void terminate();
    // Ends the group at once and reaps the child.
    void kill();
    // terminate(), then kill() when it is still running after `grace`.
    void stop(std::chrono::milliseconds grace);
    // Gives the child up without ending it: it runs on, and its pipes stay
    // open for the rest of our life (a watcher that waits for our end).
    void release();

private:
    // Ready for a new start: false (with the reason) while one runs.
    bool startAfresh(const RunOptions& options);
    bool reap();
    // Reads what the captured streams hold; waits up to `timeoutMs` (-1: no
    // limit) for the child's end or more output. True when the child has ended.
    bool await(int timeoutMs);
    void closeAll();

    long long pid_ = 0;
#ifdef _WIN32
    // The process, its job object and the pipes' ends (system_win.cpp).
    struct Handles;
    std::unique_ptr<Handles> handles_;
#else
    void readCaptured(int& fd, LineTail& tail);
    int handle_ = -1;  // ready when the child ends
    int inputFd_ = -1, outputFd_ = -1, errorsFd_ = -1;
#endif
    bool outputPiped_ = false;
    std::string pending_;  // a piped output's unread part
    LineTail outputTail_, errorsTail_;
    std::atomic<bool> ended_{false};
    int exitStatus_ = -1;
    long peakMemoryKb_ = 0;
    std::chrono::microseconds userTime_{0}, systemTime_{0};
    StartFailure failure_ = StartFailure::None;
    std::string error_;
};

}  // namespace sys
