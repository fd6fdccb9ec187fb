#pragma once
// Downloads of a text or a picture over http or https (libcurl), as a world service that the
// Platform provides. The transfers run on one worker thread of the module's own (started by the
// first request, so that a world that downloads nothing has none), all at once
// through a curl multi handle; the picture is checked and decoded there too. Each result reaches
// its Download at the start of a later frame (beginFrame), on the main thread, never inside the
// call that asked, even when the request is refused at once.
//
// Bounds: http and https only, after redirects too (at most kMaxRedirects); the connect and total
// time-outs and the size caps of DownloadSettings, the size enforced as the bytes arrive; TLS
// peer and host verification always on; no cookies; proxies only as the environment's standard
// variables ask. A `file:` address is refused unless the request names the very file the game
// ships that it points to.
//
// Ending the service (the world ending) cancels what still runs: the worker is woken at once,
// drops its transfers and joins; pending Downloads simply never finish.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/FrameSystem.h"
#include "engine/net/Download.h"
#include "engine/net/DownloadSettings.h"

namespace engine {

class TransferThread;
struct TransferResult;

struct DownloadRequest {
    std::string address;
    // An asset path ("promo/games.txt"): the one shipped file that a `file:` address may name,
    // and only as the address shippedFileAddress gives for it. Empty allows no file at all.
    std::string shippedFile;
};

class Downloads : public FrameSystem {
public:
    explicit Downloads(DownloadSettings settings);
    ~Downloads() override;
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    std::shared_ptr<const Download> text(DownloadRequest request);
    std::shared_ptr<const Download> picture(DownloadRequest request);

    // The `file:` address of a shipped file (an asset path); empty when the path is refused.
    std::string shippedFileAddress(const std::string& assetPath) const;

    // Hands the results finished since the last frame to their Downloads.
    void beginFrame() override;

    const DownloadSettings& settings() const { return settings_; }

private:
    std::shared_ptr<const Download> start(DownloadRequest request, bool picture);
    void deliver(TransferResult result);
    TransferThread& worker();

    DownloadSettings settings_;
    std::unordered_map<uint64_t, std::shared_ptr<Download>> pending_;
    uint64_t nextId_ = 1;
    std::unique_ptr<TransferThread> thread_;  // null until the first request
};

}  // namespace engine
