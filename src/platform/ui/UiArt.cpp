// Cache layout: a magic line, the key (the sources' hash and the font file's path, size and time),
// the payload's size and CRC-32, then the payload. Any mismatch rebuilds, and so does a payload
// whose sizes do not fit together; the new file is written beside the old and renamed over it, so
// a kill never leaves half a cache.
#include "platform/ui/UiArt.h"

#include <fstream>
#include <string>
#include <system_error>

#include <zlib.h>

#include "platform/core/Background.h"
#include "platform/core/Blob.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UiArtSourceHash.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'K', 'B', 'U', 'I', 'A', 'R', 'T', '1'};
// Far above any atlas the game makes (about 8 MB): a bigger file is not one of ours, and is not read.
constexpr std::uintmax_t kMaxCacheBytes = 256u << 20;

std::string cacheKey(const std::filesystem::path& fontFile) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(fontFile, ec);
    const auto time = static_cast<long long>(std::filesystem::last_write_time(fontFile, ec).time_since_epoch().count());
    return std::string(kUiArtSourceHash) + "|" + fontFile.string() + "|" + std::to_string(ec ? 0 : size) + "|" +
           std::to_string(ec ? 0 : time);
}

std::uint32_t crc(const std::uint8_t* data, std::size_t size) {
    uLong c = crc32(0L, Z_NULL, 0);
    for (std::size_t done = 0; done < size;) {  // crc32 takes at most 4 GiB a call
        const auto n = uInt(std::min<std::size_t>(size - done, 1u << 30));
        c = crc32(c, data + done, n);
        done += n;
    }
    return std::uint32_t(c);
}

// The art from the file; null when the file is missing, damaged or made for other sources.
std::unique_ptr<UiArt> readCache(const std::filesystem::path& file, const std::string& key) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxCacheBytes) {
        if (std::filesystem::exists(file, ec))
            log::info("the UI art cache " + file.string() + " is damaged; making it again");
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes(std::size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) bytes.clear();
    BlobReader header(bytes.data(), bytes.size());
    char magic[8] = {};
    std::string storedKey;
    std::uint64_t size = 0;
    std::uint32_t sum = 0;
    const bool whole = header.get(magic) && std::equal(magic, magic + 8, kMagic) && header.getString(storedKey) &&
                       header.get(size) && header.get(sum);
    const std::size_t start = header.position();
    if (!whole || storedKey != key) {
        log::info("the UI art cache " + file.string() + (whole ? " was made by other sources" : " is damaged") +
                  "; making it again");
        return nullptr;
    }
    if (size != bytes.size() - start || crc(bytes.data() + start, std::size_t(size)) != sum) {
        log::info("the UI art cache " + file.string() + " is damaged; making it again");
        return nullptr;
    }
    BlobReader payload(bytes.data() + start, std::size_t(size));
    auto art = std::make_unique<UiArt>();
    if (!art->sprites.readFrom(payload) || !art->font.readFrom(payload) || !payload.atEnd()) {
        log::info("the UI art cache " + file.string() + " does not read back; making it again");
        return nullptr;
    }
    art->fromCache = true;
    return art;
}

// The art as the cache stores it; taken at once, since the renderer frees the sprites' pixels
// once they are uploaded.
std::vector<std::uint8_t> payloadOf(const UiArt& art) {
    BlobWriter payload;
    art.sprites.writeTo(payload);
    art.font.writeTo(payload);
    return std::move(payload.bytes());
}

void writeCache(const std::filesystem::path& file, const std::string& key, const std::vector<std::uint8_t>& body) {
    BlobWriter header;
    header.put(kMagic);
    header.putString(key);
    header.put(std::uint64_t(body.size()));
    header.put(crc(body.data(), body.size()));
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<std::uint8_t>& bytes = header.bytes();
    bytes.reserve(bytes.size() + body.size());
    bytes.insert(bytes.end(), body.begin(), body.end());
    // Not flushed: a cache a power cut cuts short fails its checksum and is made again, and the
    // flush of its 8 MB would cost tens of milliseconds.
    if (const std::string error = writeFileAtomically(file, bytes, Flush::Lazily); !error.empty())
        log::warning("the UI art cache is not kept (" + error + "); it will be made again next time");
}

std::unique_ptr<UiArt> makeArt(const SpritePaint& paint, const std::filesystem::path& fontFile) {
    auto art = std::make_unique<UiArt>();
    // The font on a second thread: the two take about as long as each other.
    auto font = std::async(kBackgroundLaunch, [&art, &fontFile] {
        if (!fontFile.empty()) art->font.load(fontFile);
    });
    art->sprites.build(paint ? paint() : std::vector<SpriteImage>{plainWhiteSprite()});
    font.get();
    return art;
}

}  // namespace

std::unique_ptr<UiArt> loadUiArt(const std::filesystem::path& cacheFile, const SpritePaint& paint,
                                 std::filesystem::path fontFile, CacheWrite write) {
    if (fontFile.empty()) fontFile = FontAtlas::findFile();
    if (cacheFile.empty() || fontFile.empty()) return makeArt(paint, fontFile);
    std::string key = cacheKey(fontFile);
    if (auto art = readCache(cacheFile, key)) return art;
    auto art = makeArt(paint, fontFile);
    // A font that did not load is not kept: the next start tries the file again.
    if (!art->font.loaded()) return art;
    if (write == CacheWrite::BeforeReturning) {
        writeCache(cacheFile, key, payloadOf(*art));
    } else {
        art->cacheWrite = std::async(std::launch::async, [cacheFile, key = std::move(key), body = payloadOf(*art)] {
            writeCache(cacheFile, key, body);
        });
    }
    return art;
}

std::future<std::unique_ptr<UiArt>> startLoadingUiArt(const std::filesystem::path& cacheFile, SpritePaint paint) {
    return std::async(kBackgroundLaunch, [cacheFile, paint = std::move(paint)] {
        return loadUiArt(cacheFile, paint, {},
                         kBackgroundLaunch == std::launch::async ? CacheWrite::Behind : CacheWrite::BeforeReturning);
    });
}

}  // namespace platform
