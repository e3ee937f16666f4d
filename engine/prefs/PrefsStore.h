// PrefsStore: where preference entries live. PlayerPrefs talks to one of these, so the game
// can keep its preferences on disk while tests keep them in memory.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

static_assert(sizeof(int) == 4, "int entries are stored as 32-bit integers");

// The kinds of entry. The numbers are written into the store file: never renumber them.
enum class PrefKind { Int = 1, Float = 2, String = 3 };

// One entry's value; its kind follows from which alternative it holds.
using PrefValue = std::variant<int, float, std::string>;
// Every entry by key, in key order (the automation driver lists them).
using PrefEntries = std::map<std::string, PrefValue>;

class PrefsStore {
public:
    virtual ~PrefsStore();

    static PrefKind KindOf(const PrefValue& value);

    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    // Replaces any entry under `key`, whatever its kind. False when the write failed; the
    // store has already reported why.
    virtual bool Set(const std::string& key, const PrefValue& value) = 0;
    // Whether the key existed.
    virtual bool Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual PrefEntries Entries() const = 0;
    // Writes are kept as they happen; this only makes them as durable as the store can.
    virtual void Save() {}
    // Where a saved store that could not be read was kept when this one opened, so the game
    // can tell the player; empty when nothing was moved aside.
    virtual std::string movedAsideFile() const { return {}; }
    // Why the latest Set, Delete or DeleteAll failed; empty when it succeeded.
    virtual std::string lastWriteError() const { return {}; }
};
