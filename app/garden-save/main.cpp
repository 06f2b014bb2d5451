// garden-save: inspects and writes save files.
//   garden-save dump FILE    prints the record as JSON
//   garden-save write FILE   writes the record given as JSON on standard input (to a regular file or a
//                            new path only)
//   garden-save check FILE   exits 0 when FILE holds a readable record
// Any failure is one line on standard error and exit status 1.

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "game/frame/SaveRecordCodec.h"
#include "game/frame/SaveRecordJson.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage = "usage: garden-save dump|write|check FILE";
// Far beyond any save file; keeps a wrong argument from reading without end.
constexpr std::size_t kMaxSaveFile = 64u << 20;

int Fail(const std::string& reason) {
    std::cerr << "garden-save: " << reason << "\n";
    return 1;
}

std::optional<game::SaveRecord> ReadRecord(const std::string& path, std::string& reason) {
    engine::Files::ReadFailure failure;
    auto bytes = engine::Files::ReadBytes(path, failure, kMaxSaveFile);
    if (!bytes) {
        using Problem = engine::Files::ReadProblem;
        reason = path + ": " +
                 (failure.problem == Problem::Missing    ? std::string("not found")
                  : failure.problem == Problem::TooLarge ? std::string("too large for a save file")
                                                         : "could not be read (" + failure.reason + ")");
        return std::nullopt;
    }
    std::string error;
    auto record = game::SaveRecordCodec::Decode(*bytes, error);
    if (!record) reason = path + ": " + error;
    return record;
}

int Run(const std::string& command, const std::string& path) {
    std::string reason;
    if (command == "dump") {
        auto record = ReadRecord(path, reason);
        if (!record) return Fail(reason);
        std::cout << game::SaveRecordJson::ToJson(*record);
        std::cout.flush();
        return std::cout ? 0 : Fail("could not write the output");
    }
    if (command == "check") {
        return ReadRecord(path, reason) ? 0 : Fail(reason);
    }
    if (command == "write") {
        std::string text;
        char buffer[1 << 16];
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
            if (text.size() > game::SaveRecordJson::kMaxTextBytes)
                return Fail("standard input is too large for a save record");
        }
        if (std::cin.bad()) return Fail("could not read standard input");
        auto record = game::SaveRecordJson::FromJson(text, reason);
        if (!record) return Fail("standard input: " + reason);
        // A record this tool's own reader would refuse is never written.
        auto bytes = game::SaveRecordCodec::Encode(*record, reason);
        if (!bytes) return Fail("standard input: " + reason);
        // Files reports a refused write on the log (a full disk; a directory, device or FIFO at the path,
        // which it never replaces); keep its line as the reason.
        std::string writeError;
        int sink = engine::Debug::AddSink([&](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error && writeError.empty()) writeError = line.text;
        });
        bool written = engine::Files::WriteAtomic(path, *bytes);
        engine::Debug::RemoveSink(sink);
        return written ? 0 : Fail(writeError.empty() ? "could not write " + path : writeError);
    }
    return Fail(kUsage);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail(kUsage);
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        return Fail(std::string("internal error: ") + e.what());
    } catch (...) {
        return Fail("internal error");
    }
}
