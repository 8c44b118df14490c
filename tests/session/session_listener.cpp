/*
 * Gathers what a player hears and sees as text items: each audio-device call and each sequencer
 * note event, joined by commas, plus each render's display-list hash and view. Take hands these
 * over as digest columns and clears them for the next update. The constructor installs the object
 * on the single audio observer slot and on the music player's note observer, and the destructor
 * clears both. Load calls map sample pointers to names until the sample is dropped, so play and
 * note items can name their sample.
 */
#include "tests/session/session_listener.h"

#include <cstdio>
#include <cstring>

#include "audio/audio_device.h"
#include "framework/my_app.h"
#include "graphics/graphics.h"
#include "tests/session/watched_graphics.h"

namespace session {

namespace {
constexpr int kEntryFloats = 15;

// Floats that come from arithmetic are written to four significant digits, so a difference in the last bits of a
// computation (another compiler's contraction) does not read as a change of sound.
std::string Number(float value) {
    char text[32];
    // For example 0.123456 becomes "0.1235".
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string Narrow(const String& text) {
    std::string out;
    // Keeps the low byte of each UTF-16 unit; ".wav" is removed only when something comes before
    // it.
    for (char16_t c : text) out += static_cast<char>(c);
    const std::string suffix = ".wav";
    if (out.size() > suffix.size() && out.compare(out.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.resize(out.size() - suffix.size());
    return out;
}
}  // namespace

std::uint32_t HashFloats(const float* values, std::size_t count, std::uint32_t h) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int b = 0; b < 4; ++b) {
            // FNV-1a over each float's four bytes, low byte first. Because the bits are copied,
            // 0.0 and -0.0 hash differently.
            h ^= (bits >> (8 * b)) & 0xFFu;
            h *= 16777619u;
        }
    }
    return h;
}

SessionListener::SessionListener(MyApp& game) : game_(game) {
    audio::observer = this;
    game_.musicPlayer->noteObserver = this;
}

SessionListener::~SessionListener() {
    audio::observer = nullptr;
    game_.musicPlayer->noteObserver = nullptr;
}

std::string SessionListener::NameOf(const gxtkSample* sample) const {
    // "unknown" marks a sample loaded before the listener was installed or already dropped.
    if (!sample) return "none";
    auto found = names_.find(sample);
    return found == names_.end() ? "unknown" : found->second;
}

void SessionListener::Add(std::string& column, const std::string& item) {
    if (!column.empty()) column += ',';
    column += item;
}

void SessionListener::OnAudioCall(const AudioCall& call) {
    const std::string ch = std::to_string(call.channel);
    switch (call.kind) {
        case AudioCall::kLoad: {
            const std::string name = call.path ? Narrow(*call.path) : "?";
            // A failed load is listed under its name but never mapped, so later calls on it read
            // "none" or "unknown".
            if (call.sample) names_[call.sample] = name;
            Add(sound_, (call.sample ? "load:" : "load-failed:") + name);
            break;
        }
        case AudioCall::kDiscard:
            Add(sound_, "drop:" + NameOf(call.sample));
            // Erased only after the drop item has used the name.
            names_.erase(call.sample);
            break;
        case AudioCall::kPlay:
            // A nonzero value marks a looping play.
            Add(sound_, "play" + ch + ":" + NameOf(call.sample) + (call.value != 0 ? "~loop" : ""));
            break;
        case AudioCall::kStop: Add(sound_, "stop" + ch); break;
        case AudioCall::kPause: Add(sound_, "pause" + ch); break;
        case AudioCall::kResume: Add(sound_, "resume" + ch); break;
        case AudioCall::kVolume: Add(sound_, "vol" + ch + "=" + Number(call.value)); break;
        case AudioCall::kPan: Add(sound_, "pan" + ch + "=" + Number(call.value)); break;
        case AudioCall::kRate: Add(sound_, "rate" + ch + "=" + Number(call.value)); break;
        case AudioCall::kSuspendAll: Add(sound_, "suspend"); break;
        case AudioCall::kResumeAll: Add(sound_, "wake"); break;
    }
}

void SessionListener::OnNote(const NoteEvent& note) {
    std::string item = std::to_string(note.channel) + ":";
    if (note.release) {
        item += "off";
    } else {
        item += NameOf(note.instrument) + "@" + Number(note.pitch) + "v" + std::to_string(note.volume);
    }
    Add(notes_, item);
}

void SessionListener::Rendered() {
    // Only whole 15-float entries of drawCount are kept; a partial tail is left out.
    entries_.assign(game_.drawList.begin(), game_.drawList.begin() + game_.drawCount / kEntryFloats * kEntryFloats);
    // The first render since Take starts from the FNV offset basis, and later renders continue the
    // chain, so one hash covers them all.
    screen_ = HashFloats(entries_.data(), entries_.size(), rendered_ ? screen_ : 2166136261u);
    char view[96];
    std::snprintf(view, sizeof view, "%dx%d*%s#%s,%s,%s,%s", graphics::DeviceWidth(), graphics::DeviceHeight(),
                  Number(game_.scaleX).c_str(), Number(game_.clsRed).c_str(), Number(game_.clsGreen).c_str(),
                  Number(game_.clsBlue).c_str(), Number(game_.clsAlpha).c_str());
    // Several renders after one update (a refresh while waiting) show as one hash; a view that changed between them
    // is listed again.
    const std::string last = view_.substr(view_.rfind('+') == std::string::npos ? 0 : view_.rfind('+') + 1);
    if (!rendered_) {
        view_ = view;
    } else if (last != view) {
        view_ += std::string("+") + view;
    }
    rendered_ = true;
}

SessionListener::Columns SessionListener::Take() {
    Columns out;
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", screen_);
    out.screen = rendered_ ? hash : "-";
    out.view = rendered_ ? view_ : "-";
    std::uint32_t drawn = 0;
    // Stays "-" unless a device is watched and its Take reports calls.
    out.drawn = device_ && device_->Take(drawn) ? (std::snprintf(hash, sizeof hash, "%08x", drawn), hash) : "-";
    out.sound = sound_.empty() ? "-" : sound_;
    out.notes = notes_.empty() ? "-" : notes_;
    // Cleared here, so each row holds only what happened since the previous Take.
    sound_.clear();
    notes_.clear();
    view_.clear();
    rendered_ = false;
    return out;
}

}  // namespace session
