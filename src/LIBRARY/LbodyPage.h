// Shelves E to H: six picture books and videos on a full page, two rows under a top bar.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "AG/cImageA.h"
#include "AG/cSoundB.h"
#include "LIBRARY/LbodyShelf.h"

namespace moa {

class LbodyPage : public LbodyShelf {
 public:
  static constexpr int kSlots = 6;

  // What a slot opens: a video path on the streaming server, or a book name.
  struct Slot {
    bool video;
    const char* target;
  };

  ~LbodyPage() override;

  void init() override;
  void view() override;
  void clear() override;

  const Slot& slot(int n) const { return slots_[static_cast<std::size_t>(n - 1)]; }
  // Shelf E's guide narration; null on the other shelves.
  const cSoundB* guide() const { return sndA_.get(); }

 protected:
  // `letter`: "E" .. "H"; `index` 5 .. 8 picks the images; shelf H has a second icon by its lower row.
  LbodyPage(ScreenView& main, platform::Container& ui, char letter, unsigned index, int background,
            std::array<Slot, kSlots> slots, bool guide);

 private:
  // The slot's kind decides the player.
  const char* player(std::size_t n) const override { return slots_[n].video ? "uiPlayV" : "uiPageA"; }
  cItemData item(int n) const;

  const int background_;
  const std::array<Slot, kSlots> slots_;
  const bool guided_;
  std::unique_ptr<cImageA> bg_, txtA_, txtB_, iconA_, iconB_;
  std::unique_ptr<cSoundB> sndA_;
};

class LbodyE : public LbodyPage {
 public:
  LbodyE(ScreenView& main, platform::Container& ui)
      : LbodyPage(main, ui, 'E', 5, 11,
                  {{{true, "LL/LL_3.MP4"},
                    {false, "LE_1"},
                    {false, "LE_2"},
                    {false, "LE_3"},
                    {false, "LE_4"},
                    {false, "LE_5"}}},
                  true) {}
};
class LbodyF : public LbodyPage {
 public:
  LbodyF(ScreenView& main, platform::Container& ui)
      : LbodyPage(main, ui, 'F', 6, 11,
                  {{{true, "LL/LL_2.MP4"},
                    {false, "LF_1"},
                    {false, "LF_2"},
                    {false, "LF_3"},
                    {false, "LF_4"},
                    {false, "LF_5"}}},
                  false) {}
};
class LbodyG : public LbodyPage {
 public:
  LbodyG(ScreenView& main, platform::Container& ui)
      : LbodyPage(main, ui, 'G', 7, 11,
                  {{{true, "LL/LL_4.MP4"},
                    {false, "LG_1"},
                    {false, "LG_2"},
                    {false, "LG_3"},
                    {false, "LG_4"},
                    {false, "LG_5"}}},
                  false) {}
};
class LbodyH : public LbodyPage {
 public:
  LbodyH(ScreenView& main, platform::Container& ui)
      : LbodyPage(main, ui, 'H', 8, 12,
                  {{{true, "LL/LL_5.MP4"},
                    {false, "LH_1"},
                    {false, "LH_2"},
                    {false, "LH_3"},
                    {true, "LL/LL_7.MP4"},
                    {true, "LL/LL_8.MP4"}}},
                  false) {}
};

}  // namespace moa
