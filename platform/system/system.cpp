// What every system's implementation shares.
#include "platform/system/system.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

namespace sys {

// Moves the finished line into the kept ones and drops the oldest once there are more than
// `limits_.lines`; with lines = 2, the third endLine drops the first. With a limit of 0, every
// line is dropped at once and `shortened_` is set.
void LineTail::endLine() {
    lines_.push_back(std::move(current_));
    current_.clear();
    currentCut_ = false;
    if (lines_.size() > limits_.lines) {
        lines_.pop_front();
        shortened_ = true;
    }
}

void LineTail::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // Room left in the current line, kept at zero by the min so that the unsigned subtraction
        // cannot wrap. With lineBytes 1024, a current line of 1000 bytes and a piece of 50 bytes,
        // 24 bytes are kept and the line is marked cut.
        const std::size_t room = limits_.lineBytes - std::min(limits_.lineBytes, current_.size());
        if (piece.size() > room) {
            current_.append(piece.substr(0, room));
            currentCut_ = shortened_ = true;
        } else {
            current_.append(piece);
        }
        // Without a newline the rest stays in `current_` as the unfinished line, and the next
        // append continues it.
        if (end == std::string_view::npos) return;
        // A CR that came in an earlier append is still at the end of `current_` here, so a CRLF
        // split across two reads ends the line cleanly.
        if (!current_.empty() && current_.back() == '\r') current_.pop_back();
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

std::vector<std::string> LineTail::lines() const {
    // The line being written counts among the last ones.
    const bool unfinished = !current_.empty();
    auto from = lines_.begin();
    if (unfinished && lines_.size() >= limits_.lines && from != lines_.end()) ++from;
    std::vector<std::string> result(from, lines_.end());
    if (unfinished && limits_.lines > 0) result.push_back(current_);
    return result;
}

// Resets every per-run field and closes the previous run's descriptors, so that one Child can be
// started again once its child has ended.
bool Child::startAfresh(const RunOptions& options) {
    if (running()) {
        failure_ = StartFailure::Other;
        error_ = "a child is running";
        return false;
    }
    closeAll();
    pid_ = 0;
    ended_ = false;
    exitStatus_ = -1;
    peakMemoryKb_ = 0;
    userTime_ = systemTime_ = std::chrono::microseconds(0);
    pending_.clear();
    outputTail_ = LineTail(options.capture);
    errorsTail_ = LineTail(options.capture);
    failure_ = StartFailure::None;
    error_.clear();
    return true;
}

bool Child::wait(std::chrono::milliseconds timeout) {
    // Clamped to between 0 and 2^30 ms so that the int conversion cannot overflow. A negative
    // timeout becomes a single check rather than await's unlimited wait of -1.
    const long long ms = std::min<long long>(timeout.count(), 1LL << 30);
    return await(static_cast<int>(std::max<long long>(ms, 0)));
}

int Child::waitForExit() {
    // Also drains the captured streams until the child ends.
    await(-1);
    return exitStatus_;
}

FileLock::~FileLock() { close(); }

// The moved-from object keeps -1, so its destructor closes nothing.
FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // Without this guard, a self-move would close the handle it then keeps.
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

OwnFile::~OwnFile() { close(); }

OwnFile::OwnFile(OwnFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

OwnFile& OwnFile::operator=(OwnFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

namespace {
// Shared by every thread that holds an OrderlyStop, hence atomic.
std::atomic<int> orderlyStops{0};
}  // namespace

OrderlyStop::OrderlyStop() { ++orderlyStops; }
OrderlyStop::~OrderlyStop() { --orderlyStops; }
bool OrderlyStop::inProgress() { return orderlyStops.load() > 0; }

std::string refusedFile(Refusal why) {
    switch (why) {
        case Refusal::Link:
            return "este o legatura simbolica; programul nu scrie printr-o legatura";
        case Refusal::Folder:
            return "este un dosar, nu un fisier";
        case Refusal::Fifo:
            return "este un FIFO (o conducta), nu un fisier obisnuit";
        case Refusal::Device:
            return "este un dispozitiv, nu un fisier obisnuit";
        case Refusal::Socket:
            return "este un socket, nu un fisier obisnuit";
        case Refusal::OtherOwner:
            return "fisierul apartine altui utilizator";
        case Refusal::OtherNames:
            return "fisierul are si alte nume (legaturi fizice)";
        case Refusal::Exists:
            return "exista deja";
        case Refusal::OpenFolder:
            return "dosarul lui poate fi scris de oricine (fara bitul sticky)";
        case Refusal::NoName:
            return "nu este numele unui fisier";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::optional<std::string> writePrivately(const std::filesystem::path& file, std::string_view text) {
    OwnFile out;
    if (std::optional<std::string> failure = out.open(file, WriteMode::Replace)) return failure;
    if (std::optional<std::string> failure = out.write(text)) return failure;
    // Close's own result is returned, since the last writes may fail only there.
    return out.close();
}

std::optional<int> outputColumns() {
    if (!outputIsTerminal()) return std::nullopt;
    if (const std::optional<std::string> columns = environmentVariable("COLUMNS"); columns && !columns->empty()) {
        char* end = nullptr;
        const long value = std::strtol(columns->c_str(), &end, 10);
        // `end` must reach the terminator, so "80x" is refused. "120" gives 120, while "0" falls
        // through to the terminal's width.
        if (*end == '\0' && value >= 1 && value <= 100000) return static_cast<int>(value);
    }
    if (const int columns = outputTerminalColumns(); columns > 0) return columns;
    return 80;
}

RunResult run(const std::vector<std::string>& argv, const RunOptions& options) {
    RunResult result;
    Child child;
    // `started` stays false and `exitStatus` stays -1.
    if (!child.start(argv, options)) {
        result.failure = child.failure();
        result.error = child.error();
        return result;
    }
    result.started = true;
    // Waits before the captures are read, because the wait is what drains the pipes into the
    // tails.
    result.exitStatus = child.waitForExit();
    result.output = child.capturedOutput();
    result.errors = child.capturedErrors();
    return result;
}

}  // namespace sys
