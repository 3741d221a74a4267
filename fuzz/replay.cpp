// Replays fuzz inputs through a harness without the fuzzer, as part of the normal test run:
// every file named, or every file of the folders named, goes once through
// LLVMFuzzerTestOneInput in this process. Inputs in the known-failures list are skipped (their
// fix lives in another branch). An input that runs past the time limit or asks for more memory
// than the limit ends the run with its name, so a fault the fuzzer once found cannot come back
// as a slow test or a swapping machine.
//
//   <target>_replay [--known-failures FILE] [--timeout SECONDS] [--memory-limit MB] PATH...

#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path knownFailures;
    int timeoutSeconds = 10;
    // Address space, not resident memory: Qt reserves some it never touches.
    long memoryLimitMb = 1024;
    std::vector<fs::path> paths;
};

[[noreturn]] void usage(const char *program)
{
    std::fprintf(stderr,
                 "usage: %s [--known-failures FILE] [--timeout SECONDS] [--memory-limit MB] "
                 "PATH...\n",
                 program);
    std::exit(2);
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--known-failures" && hasValue)
            options.knownFailures = argv[++i];
        else if (arg == "--timeout" && hasValue)
            options.timeoutSeconds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--memory-limit" && hasValue)
            options.memoryLimitMb = std::max(64L, std::atol(argv[++i]));
        else if (arg.starts_with("--"))
            usage(argv[0]);
        else
            options.paths.emplace_back(arg);
    }
    if (options.paths.empty())
        usage(argv[0]);
    return options;
}

// File name -> reason. A line is a file name, blanks, and the reason; '#' starts a comment.
std::map<std::string, std::string> readKnownFailures(const fs::path &file)
{
    std::map<std::string, std::string> known;
    if (file.empty())
        return known;
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "cannot read the known-failures list %s\n", file.c_str());
        std::exit(2);
    }
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const auto nameEnd = line.find_first_of(" \t", start);
        const std::string name = line.substr(start, nameEnd - start);
        const auto reason = nameEnd == std::string::npos ? nameEnd
                                                         : line.find_first_not_of(" \t", nameEnd);
        known[name] = reason == std::string::npos ? std::string() : line.substr(reason);
    }
    return known;
}

std::vector<fs::path> inputFiles(const std::vector<fs::path> &paths)
{
    std::vector<fs::path> files;
    for (const fs::path &path : paths) {
        if (fs::is_directory(path)) {
            for (const auto &entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (fs::is_regular_file(path)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, "no such input: %s\n", path.c_str());
            std::exit(2);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The harness may write settings or temporary files: it gets a home of its own, removed after.
class TemporaryHome {
public:
    TemporaryHome()
    {
        std::string pattern = (fs::temp_directory_path() / "fuzz-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        m_path = pattern;
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_path / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_path / "cache").c_str(), 1);
    }
    ~TemporaryHome()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }

private:
    fs::path m_path;
};

// Ends the process when one input runs too long; the harness runs on the main thread, which
// could not stop itself.
class Watchdog {
public:
    explicit Watchdog(int seconds) : m_seconds(seconds)
    {
        std::thread([this] { watch(); }).detach();
    }
    void start(const std::string &name)
    {
        m_name = name;
        m_started.store(now(), std::memory_order_release);
    }
    void stop() { m_started.store(0, std::memory_order_release); }

private:
    static int64_t now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch()
    {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const int64_t started = m_started.load(std::memory_order_acquire);
            if (started != 0 && now() - started > int64_t(m_seconds) * 1000) {
                std::fprintf(stderr, "FAILED %s: still running after %d s\n", m_name.c_str(),
                             m_seconds);
                std::fflush(stderr);
                _exit(1);
            }
        }
    }

    const int m_seconds;
    std::string m_name; // written before m_started is set, read after it is seen
    std::atomic<int64_t> m_started{0};
};

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseOptions(argc, argv);
    const auto known = readKnownFailures(options.knownFailures);
    const std::vector<fs::path> files = inputFiles(options.paths);

    const rlim_t limit = rlim_t(options.memoryLimitMb) * 1024 * 1024;
    const rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0)
        std::perror("setrlimit");

    TemporaryHome home;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    Watchdog watchdog(options.timeoutSeconds);
    int replayed = 0;
    int skipped = 0;
    int failed = 0;
    for (const fs::path &file : files) {
        const std::string name = file.filename().string();
        if (const auto it = known.find(name); it != known.end()) {
            std::printf("skipped %s: %s\n", name.c_str(), it->second.c_str());
            ++skipped;
            continue;
        }
        const std::vector<uint8_t> data = readFile(file);
        watchdog.start(name);
        try {
            LLVMFuzzerTestOneInput(data.data(), data.size());
        } catch (const std::bad_alloc &) {
            std::fprintf(stderr, "FAILED %s: ran out of the %ld MB allowed\n", name.c_str(),
                         options.memoryLimitMb);
            ++failed;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "FAILED %s: the harness let an exception out: %s\n",
                         name.c_str(), e.what());
            ++failed;
        }
        watchdog.stop();
        ++replayed;
    }
    std::printf("%d inputs replayed, %d skipped as known failures, %d failed\n", replayed,
                skipped, failed);
    // A corpus that replays nothing checks nothing.
    return failed == 0 && replayed > 0 ? 0 : 1;
}
