// Without libFuzzer (a GCC build): a bounded, repeatable mutation loop over seed files that
// feeds the same LLVMFuzzerTestOneInput. It takes the libFuzzer options the tests use,
// -runs=N and -seed=S, then seed files or directories, so one command line serves both.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Feeds a fuzz target first the seed inputs as they are and then randomly edited copies of them.
// main gathers the seeds from the command line, and mutate edits a copy of one chosen seed,
// sometimes borrowing text from another. Every random choice comes from one generator started from
// the seed number, so the count and order of draws decide what each later input looks like. A
// finding shows itself by the target ending the process, since its return value is not looked at.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::string;
constexpr std::size_t kMaxInput = 1 << 16;

// Pieces that push parsers to their edges: numbers past every range, broken structure, a BOM.
const std::vector<std::string_view> kTokens = {"1e39",
                                               "1e19",
                                               "-1e308",
                                               "1e999",
                                               "NaN",
                                               "-0",
                                               "4294967296",
                                               "0.5",
                                               "\"\"",
                                               "[",
                                               "]",
                                               "{",
                                               "}",
                                               ",",
                                               ":",
                                               "\"",
                                               "null",
                                               "true",
                                               "\\u0000",
                                               "\xEF\xBB\xBF",
                                               "\n",
                                               "\r\n",
                                               "#",
                                               " ",
                                               "\t",
                                               "wait frames ",
                                               "steer ",
                                               "drag ",
                                               "expect pref ",
                                               "key ",
                                               "\"computerCars\": [",
                                               "\"route\": [",
                                               "\"markers\": ["};

// A file that cannot be opened reads as an empty string, which then counts as an empty seed.
// Binary mode keeps line endings and other bytes as they are on disk.
Bytes readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void mutate(Bytes& input, const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
    // An index below n, or 0 when n is 0, which avoids a division by zero.
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::size_t(rng() % n); };
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, so inserts can append to the end and work on an empty
        // input. Erasing and repeating need a byte at that position and check for it.
        const std::size_t at = pick(input.size() + 1);
        switch (rng() % 7) {
            case 0:  // flip a bit
                if (!input.empty()) input[pick(input.size())] ^= char(1u << (rng() % 8));
                break;
            case 1:  // any byte
                if (!input.empty()) input[pick(input.size())] = char(rng());
                break;
            case 2:  // insert a byte
                input.insert(at, 1, char(rng()));
                break;
            case 3:  // erase a run
                // With 100 bytes and at = 90, min gives 10, pick gives 0 to 9, and the run is 1 to
                // 10 bytes, so it ends within the input.
                if (at < input.size()) input.erase(at, 1 + pick(std::min<std::size_t>(64, input.size() - at)));
                break;
            case 4: {  // repeat a run
                if (at >= input.size()) break;
                // The run is copied out first because the inserts below change the string. One
                // such edit can add up to 8 times 256, or 2048, bytes.
                const Bytes run = input.substr(at, 1 + pick(std::min<std::size_t>(256, input.size() - at)));
                for (int n = 1 + int(rng() % 8); n > 0; --n) input.insert(at, run);
                break;
            }
            case 5:  // a token
                input.insert(at, kTokens[pick(kTokens.size())]);
                break;
            default: {  // splice in part of another seed
                const Bytes& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                const std::size_t from = pick(other.size());
                input.insert(at, other.substr(from, 1 + pick(other.size() - from)));
            }
        }
    }
    // Cutting once after the last edit is enough: the edits may pass the limit for a while, but
    // the caller never gets more than 65536 bytes back.
    if (input.size() > kMaxInput) input.resize(kMaxInput);
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    std::uint64_t seed = 1;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.rfind("-runs=", 0) == 0)
            runs = std::atol(argv[i] + 6);
        else if (a.rfind("-seed=", 0) == 0)
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        else if (a.rfind("-", 0) == 0)
            continue;  // other libFuzzer options mean nothing here
        else if (std::filesystem::is_directory(a)) {
            for (const auto& entry : std::filesystem::directory_iterator(a))
                if (entry.is_regular_file()) seeds.push_back(readFile(entry.path()));
        } else {
            seeds.push_back(readFile(a));
        }
    }
    // One empty seed keeps the modulo by seeds.size() below from dividing by zero and lets a run
    // without files start from nothing.
    if (seeds.empty()) seeds.emplace_back();
    for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    std::mt19937_64 rng(seed);
    for (long n = 0; n < runs; ++n) {
        // A copy, so that edits do not pile up in the seed and splicing never reads from the
        // string being edited.
        Bytes input = seeds[std::size_t(rng() % seeds.size())];
        mutate(input, seeds, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%ld mutated inputs from %zu seeds: no fault\n", runs, seeds.size());
    return 0;
}
