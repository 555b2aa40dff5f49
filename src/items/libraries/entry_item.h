#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "base/object_slab.h"
#include "base/text_blocks.h"
#include "items/item_source_control.h"
#include "platform/vm_dates.h"

/// Writes the times of entries in the environment's formats. The entries of one listing share one.
class EntryTimes {
 public:
  EntryTimes();
  /// With masks that `vm_GetFormatMask` prepared.
  EntryTimes(std::string dateMask, std::string timeMask);
  EntryTimes(const EntryTimes&) = delete;
  EntryTimes& operator=(const EntryTimes&) = delete;

  std::string Of(std::int32_t time) const;
  /// The same into `text`, cut to fit; gives what `text` holds.
  std::string_view Write(std::int32_t time, std::span<char> text) const;

 private:
  /// The time written last, with its text.
  struct Written {
    std::int32_t time;
    std::string text;
  };

  // These two run while `Write` holds the texts kept.
  /// Many entries are of one day, whose date is written once where its text shows no time of the day.
  std::string_view WriteDate(const VmDateTime& local, std::span<char, MAX_PATH> text) const;
  /// Keeps the text as that of the time written last.
  void Keep(std::int32_t time, std::string_view text) const;

  std::string dateMask_;
  std::string timeMask_;
  bool datesByDay_;
  mutable SRWLOCK lock_ = SRWLOCK_INIT;                          ///< Over the texts kept.
  mutable std::unordered_map<std::uint32_t, std::string> days_;  ///< The dates written, by their days.
  /// An entry's source and compiled parts are mostly saved in one second, and a row asks for their times
  /// one after the other.
  mutable std::optional<Written> last_;
};

/// The texts of an entry's columns. Its times are written each time that they are asked for, so that an
/// entry keeps no text for them.
struct EntryDetails {
  std::string size = " ";
  std::string_view comment = " ";              ///< In `comments`, or a text of the program.
  std::shared_ptr<const TextBlocks> comments;  ///< Those of the entries of a listing, which they share.
  std::shared_ptr<const EntryTimes> times;     ///< Without it the dates are " ".
  std::int32_t compiled = 0;
  std::int32_t modified = 0;
};

/// Makes the items of one kind in one library, and finds out only once what they have in common.
class EntryItemFactory {
 public:
  /// The "path" of `library` is the library's file. The items take their room together, where `count`
  /// says how many there will be.
  EntryItemFactory(IUB_ServiceContainer* services, Location library, const KindInfo& kind,
                   std::size_t count = 0);

  ItemPtr Create(const std::string& name, EntryDetails details);

 private:
  /// The state image and version of the entry's source file; none outside the libraries of a target.
  SccMark ReadSourceControlState(const std::string& name) const;

  ObjectSlab slab_;
  IUB_ServiceContainer* services_;
  Location library_;
  const KindInfo& kind_;
  std::string type_;
  std::shared_ptr<const Location> entry_;  ///< What every entry's location holds but its name.
  int image_;
  ItemSourceControl scc_;
  bool showsStatus_;
};
