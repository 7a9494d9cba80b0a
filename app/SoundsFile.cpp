/*
 * Turns the sounds JSON into playable clips. Reading and parsing are separate steps, so
 * InstallSounds can compare the raw text with that of the last build before paying for a parse and
 * synthesis. ParseSounds walks the document through a Reader, which adds to the result's problem
 * list and hands over an effect or track only when the whole of it passed. BuildSounds renders the
 * accepted entries, and InstallSounds keeps the rendered clips for the life of the process and
 * copies them into the caller's mixer.
 */
#include "app/SoundsFile.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/ContentJson.h"
#include "game/presentation/SoundNames.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

namespace hf::app {

namespace {

using Json = nlohmann::json;

// Ties a JSON key to its float member of SoundRecipe through a pointer to member, so Recipe needs
// one loop and no branch per setting. A new numeric setting is a new row here.
struct NumberField {
    const char* name;
    float SoundRecipe::*member;
    float min, max;
};

// The ranges are the synthesizer's own: a value outside is a typo, not a sound.
constexpr NumberField kNumberFields[] = {
    {"frequency", &SoundRecipe::frequency, 10.0f, 20000.0f},
    {"slide", &SoundRecipe::slide, -40.0f, 40.0f},
    {"slideChange", &SoundRecipe::slideChange, -400.0f, 400.0f},
    {"duty", &SoundRecipe::duty, 0.05f, 0.95f},
    {"attack", &SoundRecipe::attack, 0.0f, 4.0f},
    {"sustain", &SoundRecipe::sustain, 0.0f, 4.0f},
    {"decay", &SoundRecipe::decay, 0.0f, 4.0f},
    {"punch", &SoundRecipe::punch, 0.0f, 1.0f},
    {"vibratoDepth", &SoundRecipe::vibratoDepth, 0.0f, 24.0f},
    {"vibratoRate", &SoundRecipe::vibratoRate, 0.0f, 100.0f},
    {"arpeggio", &SoundRecipe::arpeggio, -48.0f, 48.0f},
    {"arpeggioAt", &SoundRecipe::arpeggioAt, 0.0f, 4.0f},
    {"noise", &SoundRecipe::noise, 0.0f, 1.0f},
    {"lowPass", &SoundRecipe::lowPass, 0.0f, 20000.0f},
    {"highPass", &SoundRecipe::highPass, 0.0f, 20000.0f},
    {"volume", &SoundRecipe::volume, 0.0f, 1.0f},
};

// Reader::Recipe spells out the same five names in its error text, so a wave added here must be
// added there too.
constexpr std::pair<const char*, Waveform> kWaves[] = {
    {"square", Waveform::Square}, {"saw", Waveform::Saw},     {"triangle", Waveform::Triangle},
    {"sine", Waveform::Sine},     {"noise", Waveform::Noise},
};

struct Reader {
    // Borrowed from the result being filled, so a Reader must not outlive it.
    ContentProblems& problems;
    void Problem(std::string field, std::string what) {
        problems.push_back({std::string(kSoundsFileName), std::move(field), std::move(what)});
    }

    // Both ends of the range pass: volume takes 1 and refuses 1.01. The type test comes first
    // because asking a text value for a double would throw. `out` changes only on success.
    bool Number(const Json& v, const std::string& field, double min, double max, double& out) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
            v.get<double>() > max) {
            std::ostringstream range;
            range << "must be a number from " << min << " to " << max;
            Problem(field, range.str());
            return false;
        }
        out = v.get<double>();
        return true;
    }

    bool Recipe(const Json& j, const std::string& field, SoundRecipe& out) {
        if (!j.is_object()) {
            Problem(field, "must be an object of synthesizer settings");
            return false;
        }
        bool good = true;
        // Starts from SoundRecipe's own defaults, so a setting left out keeps its default. Work
        // goes into this copy and reaches `out` only when nothing failed, while the loop runs on
        // after a bad key to find the others.
        SoundRecipe r;
        for (const auto& [key, value] : j.items()) {
            std::string at = field;
            at += '.';
            at += key;
            if (key == "wave") {
                bool known = false;
                for (const auto& [name, wave] : kWaves) {
                    if (value.is_string() && value.get<std::string>() == name) {
                        r.wave = wave;
                        known = true;
                    }
                }
                if (!known) {
                    Problem(at, "must be square, saw, triangle, sine or noise");
                    good = false;
                }
                continue;
            }
            if (key == "seed") {
                // A double holds every whole number up to 4294967295 exactly, so the cast to 32
                // bits loses nothing.
                double seed = 0.0;
                if (Number(value, at, 1.0, 4294967295.0, seed) && seed == std::floor(seed)) {
                    r.seed = static_cast<std::uint32_t>(seed);
                } else {
                    good = false;
                }
                continue;
            }
            const NumberField* found = nullptr;
            for (const NumberField& f : kNumberFields) {
                if (key == f.name) found = &f;
            }
            if (found == nullptr) {
                Problem(at, "is not a synthesizer setting");
                good = false;
                continue;
            }
            double v = 0.0;
            if (Number(value, at, found->min, found->max, v)) {
                r.*(found->member) = static_cast<float>(v);
            } else {
                good = false;
            }
        }
        // Attack, sustain and decay may each be 0, but not all together. The test waits until
        // every setting has passed, so a rejected time is not reported a second time as a missing
        // length.
        if (good && r.Length() <= 0.0f) {
            Problem(field, "lasts no time: attack + sustain + decay must be above 0");
            good = false;
        }
        if (good) out = r;
        return good;
    }

    bool Track(const Json& j, const std::string& field, MusicTrack& out) {
        if (!j.is_object()) {
            Problem(field, "must be an object with tempo, stepsPerBeat and parts");
            return false;
        }
        bool good = true;
        MusicTrack t;
        double v = 0.0;
        // `contains` must come first: reading an absent key of a const Json is undefined. Tempo
        // has no fallback, and the inner test reports only absence because Number has already
        // reported a bad value.
        if (!j.contains("tempo") || !Number(j["tempo"], field + ".tempo", 20.0, 400.0, v)) {
            if (!j.contains("tempo")) Problem(field + ".tempo", "missing");
            good = false;
        } else {
            t.tempo = static_cast<float>(v);
        }
        // Optional, unlike tempo: without it MusicTrack's default stays.
        if (j.contains("stepsPerBeat")) {
            if (Number(j["stepsPerBeat"], field + ".stepsPerBeat", 1.0, 16.0, v) &&
                v == std::floor(v)) {
                t.stepsPerBeat = static_cast<int>(v);
            } else {
                good = false;
            }
        }
        if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()) {
            Problem(field + ".parts", "must be a list of one or more parts");
            return false;
        }
        for (std::size_t i = 0; i < j["parts"].size(); ++i) {
            const Json& p = j["parts"][i];
            // Parts count from 0, so a bad duty in the second one is reported under
            // parts[1].instrument.duty.
            const std::string at = field + ".parts[" + std::to_string(i) + "]";
            MusicPart part;
            if (!p.is_object() || !p.contains("instrument") || !p.contains("pattern")) {
                Problem(at, "needs an instrument and a pattern");
                good = false;
                continue;
            }
            // Recipe stands left of && so that it runs even when an earlier part failed; the other
            // way round its problems would go unlisted.
            good = Recipe(p["instrument"], at + ".instrument", part.instrument) && good;
            if (!p["pattern"].is_string()) {
                Problem(at + ".pattern", "must be text");
                good = false;
            } else if (auto problem =
                           ParseNotePattern(p["pattern"].get<std::string>(), part.steps)) {
                Problem(at + ".pattern", *problem);
                good = false;
            }
            if (p.contains("gain")) {
                if (Number(p["gain"], at + ".gain", 0.0, 1.0, v)) {
                    part.gain = static_cast<float>(v);
                } else {
                    good = false;
                }
            }
            // A faulty part is added as well, which does no harm: `good` is then false and the
            // whole track is dropped below.
            t.parts.push_back(std::move(part));
        }
        if (good) out = std::move(t);
        return good;
    }
};

bool Named(std::string_view name) {
    for (std::string_view n : game::sounds::kCueNames) {
        if (n == name) return true;
    }
    for (std::string_view n : game::sounds::kShotNames) {
        if (n == name) return true;
    }
    return false;
}

/// The file's text and, where it could not be read, why.
struct SoundsText {
    // Empty for a file that could not be read, which differs from a file holding empty text.
    std::optional<std::string> text;
    ContentProblems unread;
};

SoundsText ReadText(const std::string& path) {
    SoundsText read;
    read.text = ReadContentText(path, kSoundsFileName, read.unread);
    return read;
}

SoundsFileResult ParseSounds(const SoundsText& read) {
    SoundsFileResult result;
    Reader r{result.problems};
    if (!read.text) {
        result.problems = read.unread;
        return result;
    }
    const std::optional<Json> parsed =
        ParseContentJson(*read.text, kSoundsFileName, result.problems);
    if (!parsed) return result;
    const Json& doc = *parsed;
    for (const auto& [key, value] : doc.items()) {
        if (key != "effects" && key != "music") r.Problem(key, "is not a part of this file");
    }
    if (!doc.contains("effects") || !doc["effects"].is_object()) {
        r.Problem("effects", "missing or not an object of named recipes");
    } else {
        for (const auto& [name, recipe] : doc["effects"].items()) {
            const std::string field = "effects." + name;
            if (!Named(name)) {
                r.Problem(field, "is not a sound the game plays");
                continue;
            }
            SoundRecipe made;
            if (r.Recipe(recipe, field, made)) result.effects.emplace_back(name, made);
        }
        // Looks in the document, not in result.effects: a recipe that is there but was refused is
        // not called missing as well.
        auto require = [&](std::string_view name) {
            if (!doc["effects"].contains(std::string(name))) {
                r.Problem("effects." + std::string(name), "missing");
            }
        };
        for (std::string_view n : game::sounds::kCueNames) require(n);
        for (std::string_view n : game::sounds::kShotNames) require(n);
    }
    if (!doc.contains("music") || !doc["music"].is_object()) {
        r.Problem("music", "missing or not an object of named tracks");
    } else {
        for (const auto& [name, track] : doc["music"].items()) {
            const std::string field = "music." + name;
            if (name != game::sounds::kMenuMusic && name != game::sounds::kPlayMusic) {
                r.Problem(field, "is not a track the game plays (menu or play)");
                continue;
            }
            MusicTrack made;
            if (r.Track(track, field, made)) result.music.emplace_back(name, std::move(made));
        }
        for (std::string_view n : {game::sounds::kMenuMusic, game::sounds::kPlayMusic}) {
            if (!doc["music"].contains(std::string(n))) {
                r.Problem("music." + std::string(n), "missing");
            }
        }
    }
    return result;
}

}  // namespace

SoundsFileResult ReadSoundsFile(const std::string& path) { return ParseSounds(ReadText(path)); }

// The JSON keys become the clip names. Samples are made for the mixer's current rate, so clips
// built for one rate do not suit a mixer with another.
void BuildSounds(const SoundsFileResult& sounds, Mixer& mixer) {
    for (const auto& [name, recipe] : sounds.effects) {
        mixer.AddClip(name, Synthesize(recipe, mixer.sampleRate()));
    }
    for (const auto& [name, track] : sounds.music) {
        mixer.AddClip(name, RenderMusic(track, mixer.sampleRate()));
    }
}

// The file is read on each call, but parsed and synthesized only when its text or the mixer's
// sample rate differs from the last build. A mixer at 44100 followed by one at 48000 therefore
// builds twice, even from the same text.
std::size_t InstallSounds(Mixer& mixer, const std::string& contentDir) {
    const std::string path = (std::filesystem::path(contentDir) / kSoundsFileName).string();
    const SoundsText read = ReadText(path);
    // Every session of a process (tests make hundreds) plays the same file: it is synthesized
    // once and the clips are copied from then on.
    struct Built {
        std::optional<std::string> text;
        int sampleRate = 0;
        Mixer clips;
        std::size_t problems = 0;
    };
    // The starting text is present, not an empty optional, so an unreadable file on the first call
    // still counts as a change and has its problems logged.
    static Built last{std::string("\x01"), 0, Mixer(), 0};
    if (last.text != read.text || last.sampleRate != mixer.sampleRate()) {
        SoundsFileResult sounds = ParseSounds(read);
        for (const ContentProblem& p : sounds.problems) {
            std::ostringstream line;
            line << p;
            Log::Error("Audio: ", line.str(), " (that sound stays silent)");
        }
        // A new mixer drops the clips of the previous build; adding to the old one would leave
        // sounds the file no longer has.
        last.clips = Mixer(mixer.sampleRate());
        const auto start = std::chrono::steady_clock::now();
        BuildSounds(sounds, last.clips);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        Log::Info("Audio: ", last.clips.clipCount(), " sounds made in ",
                  static_cast<int>(std::lround(ms)), " ms");
        last.text = read.text;
        last.sampleRate = mixer.sampleRate();
        last.problems = sounds.problems.size();
    } else if (last.problems > 0) {
        // A repeat logs one line with the count; the details went out when the clips were built.
        Log::Error("Audio: ", path, " has ", last.problems, " problems (sounds stay silent)");
    }
    for (std::size_t i = 0; i < last.clips.clipCount(); ++i) {
        const auto id = static_cast<SoundId>(i);
        mixer.AddClip(std::string(last.clips.clipName(id)), last.clips.clip(id));
    }
    return last.problems;
}

}  // namespace hf::app
