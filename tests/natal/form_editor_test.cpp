// The entry form's field editor driven by scripted keys: the editing keys,
// the moves between fields, the marks, the help box, the checks on leaving
// a field, the file check and the city list on F2. Each script ends with
// ESC, which leaves the editor with the fields on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "natal/entry_form.h"
#include "natal/form_layout.h"
#include "platform/headless.h"
#include "test_support.h"

namespace {

using natal::Field;
using natal::kFillChar;
using natal::kMarkChar;

std::string fills(int n) {
  return std::string(static_cast<std::size_t>(n), kFillChar);
}

// A field's text padded with fill characters to its width, as the form
// draws it.
std::string shown(Field f, const std::string& text) {
  return text + fills(natal::spot_of(f).width - static_cast<int>(text.size()));
}

// Starting the editor on a field: a failed check names it (no message).
natal::CheckResult at(Field f) {
  return {.passed = false,
          .message = {},
          .row = natal::spot_of(f).row,
          .column = natal::spot_of(f).column,
          .rewritten = std::nullopt};
}

struct EditorRun {
  explicit EditorRun(const std::string& script) : p(script) {}

  void edit(Field start) { natal::edit_form(p, look, form, cities, at(start)); }
  std::string field(Field f) {
    const natal::FieldSpot& s = natal::spot_of(f);
    return p.screen().text(s.row, s.column, s.width);
  }
  int buzzes() const {
    return static_cast<int>(std::count(p.sounds.log.begin(), p.sounds.log.end(), "tone 77 0.3")) /
           7;
  }

  test_support::TempDir dir;
  platform::HeadlessPlatform p;
  natal::Look look;
  natal::CityList cities{p, look};
  natal::FormState form;
};

TEST(FormEditor, EditingKeysChangeTheWorkingText) {
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";  // 35, the Title width
  struct Case {
    const char* name;
    Field field;
    std::string text;
    const char* keys;
    std::string expected;
  } cases[] = {
      {"insert into a full field drops its last character", Field::title, full, "<HOME>X",
       "X" + full.substr(0, 34)},
      {"overtype replaces", Field::title, "ABC", "<INS>X", shown(Field::title, "XBC")},
      {"END on an empty field stays at position 1", Field::title, "", "<END>X",
       shown(Field::title, "X")},
      {"END goes to the last character, not after it", Field::title, "AB", "<END>X",
       shown(Field::title, "AXB")},
      {"CTRL+LEFT over fill characters goes to position 1", Field::title, "AB" + fills(1) + "CD",
       "<END><C-LEFT>X", shown(Field::title, "XAB" + fills(1) + "CD")},
      {"CTRL+LEFT stops after a blank", Field::title, "AB CD", "<END><C-LEFT>X",
       shown(Field::title, "AB XCD")},
      {"CTRL+RIGHT goes past a fill character", Field::title, "AB" + fills(1) + "CD", "<C-RIGHT>X",
       shown(Field::title, "AB" + fills(1) + "XCD")},
      {"CTRL+RIGHT without a gap goes to the last position", Field::filename, "ABCDEFGH",
       "<C-RIGHT><INS>X", "ABCDEFGX"},
      {"RIGHT never passes the width", Field::filename, "ABCDEFGH", "<END><RIGHT><RIGHT><INS>X",
       "ABCDEFGX"},
      {"LEFT never goes below 1", Field::title, "AB", "<LEFT>X", shown(Field::title, "XAB")},
      {"BACKSPACE removes the character before and adds a blank at the end", Field::title, "ABC",
       "<END><BS>", "AC" + fills(32) + " "},
      {"DEL closes the gap with a blank at the end", Field::title, "ABC", "<DEL>",
       "BC" + fills(32) + " "},
      {"CTRL+END fills the rest of the field", Field::title, "ABCDEF", "<RIGHT><RIGHT><C-END>",
       shown(Field::title, "AB")},
      {"typing at the last position keeps the cursor there", Field::size, "", "BPW", "BW"},
  };
  for (const Case& c : cases) {
    EditorRun run(std::string(c.keys) + "<ESC>");
    run.form.texts[c.field] = c.text;
    run.edit(c.field);
    EXPECT_EQ(run.field(c.field), c.expected) << c.name;
    EXPECT_EQ(run.buzzes(), 0) << c.name;
  }
}

TEST(FormEditor, BackspaceAtTheFirstPositionOnlyBuzzes) {
  EditorRun run("<BS><ESC>");
  run.form.texts[Field::title] = "ABC";
  run.edit(Field::title);
  EXPECT_EQ(run.field(Field::title), shown(Field::title, "ABC"));
  EXPECT_EQ(run.buzzes(), 1);
}

// Where each of the five field keys leads: a Z typed after the move lands in
// the first position of the field reached.
TEST(FormEditor, FieldKeysMoveAsTheTableSays) {
  struct Case {
    Field from;
    const char* key;
    Field to;
  } cases[] = {
      {Field::title, "<UP>", Field::mailing4},
      {Field::mailing4, "<DOWN>", Field::title},
      {Field::title, "<S-TAB>", Field::shipping4},
      {Field::home_phone, "<UP>", Field::notes},
      {Field::notes, "<UP>", Field::size},
      {Field::work_phone, "<DOWN>", Field::mailing1},
      {Field::mailing1, "<TAB>", Field::shipping1},
      {Field::mailing1, "<S-TAB>", Field::work_phone},
      {Field::mailing2, "<S-TAB>", Field::shipping1},
      {Field::mailing1, "<ENTER>", Field::mailing2},
      {Field::shipping2, "<TAB>", Field::mailing3},
      {Field::shipping2, "<S-TAB>", Field::mailing2},
      {Field::mailing4, "<TAB>", Field::shipping4},
      {Field::shipping4, "<ENTER>", Field::title},
      {Field::holidays, "<TAB>", Field::planner_location},
  };
  for (const Case& c : cases) {
    EditorRun run(std::string(c.key) + "Z<ESC>");
    run.form.texts[Field::title] = "T";
    run.edit(c.from);
    EXPECT_EQ(run.field(c.to)[0], 'Z') << c.key << " from row " << natal::spot_of(c.from).row
                                       << " column " << natal::spot_of(c.from).column;
    EXPECT_EQ(run.p.sounds.log.front(), "tone 1000 0.3") << "the click of a passed check";
  }
}

TEST(FormEditor, SpaceFlipsTheMarksAndMovesRightLettersBuzz) {
  EditorRun run("x  6<ESC>");
  run.edit(Field::forecast_mark);
  EXPECT_EQ(run.buzzes(), 1);
  EXPECT_TRUE(run.form.subject.forecast);
  EXPECT_TRUE(run.form.subject.appointment_book);
  EXPECT_EQ(run.p.screen().code_at(7, 39), static_cast<unsigned char>(kMarkChar));
  EXPECT_EQ(run.p.screen().code_at(7, 55), static_cast<unsigned char>(kMarkChar));
  EXPECT_EQ(run.field(Field::months), "6" + fills(1));

  EditorRun off(" <ESC>");
  off.form.subject.forecast = true;
  off.edit(Field::forecast_mark);
  EXPECT_FALSE(off.form.subject.forecast);
  EXPECT_EQ(off.p.screen().code_at(7, 39), static_cast<unsigned char>(kFillChar));
}

TEST(FormEditor, InsertKeyShowsTheModeOnTheStatusLineAndInTheCursor) {
  struct Case {
    const char* keys;
    const char* status;
    int cursor_start;
  } cases[] = {
      {"", "over, now push ", 7},
      {"<INS>", "push, now over ", 0},
      {"<INS><INS>", "over, now push ", 6},
  };
  for (const Case& c : cases) {
    EditorRun run(std::string(c.keys) + "<ESC>");
    run.edit(Field::title);
    EXPECT_EQ(run.p.screen().text(25, 1, 18), " F1: keyboard help") << c.keys;
    EXPECT_EQ(run.p.screen().text(25, 66, 15), c.status) << c.keys;
    EXPECT_EQ(run.p.screen().cursor_start(), c.cursor_start) << c.keys;
  }
}

TEST(FormEditor, F1OpensTheKeyboardHelpBoxAndF1AgainShowsTheRowHelp) {
  EditorRun once("<F1><ESC>");
  once.edit(Field::birthday);
  const platform::Screen& s = once.p.screen();
  EXPECT_EQ(s.code_at(15, 10), 0xD5);
  EXPECT_EQ(s.code_at(24, 69), 0xD9);
  EXPECT_EQ(s.text(16, 11, 12), "  ARROWS (\x11-");
  EXPECT_EQ(s.code_at(23, 69), 0xB3);
  EXPECT_EQ(s.text(25, 6, 13), "help         ");
  EXPECT_EQ(platform::attribute_foreground(s.attribute_at(16, 8)), natal::kColourPalette.shadow);

  EditorRun twice("<F1><F1><ESC>");
  twice.edit(Field::birthday);
  const platform::Screen& t = twice.p.screen();
  EXPECT_EQ(t.row_utf8(16), " `Birthday and time' are for the subject person of this file.");
  EXPECT_EQ(t.text(25, 6, 13), "keyboard help");
  EXPECT_EQ(t.row_utf8(24), "");
}

TEST(FormEditor, AFailedCheckKeepsTheFieldAndShowsItsMessageOnRow23) {
  EditorRun run("12/31<ENTER>X<ESC>");
  run.edit(Field::birthday);
  EXPECT_EQ(run.field(Field::birthday), shown(Field::birthday, "12/31X"));
  const platform::Screen& s = run.p.screen();
  EXPECT_EQ(s.text(23, 1, 5), "? \xAF\xAF ");
  EXPECT_NE(s.text(23, 6, 75).find("I cannot figure out the date.  Please try another format."),
            std::string::npos);
  EXPECT_EQ(platform::attribute_background(s.attribute_at(23, 20)), natal::kColourPalette.alert);
  EXPECT_EQ(run.buzzes(), 0);
}

TEST(FormEditor, DecimalNotationIsConvertedAndConfirmedByLeavingAgain) {
  EditorRun run("40.34 -75.10 5<ENTER><ENTER>Z<ESC>");
  run.edit(Field::planner_coordinates);
  EXPECT_EQ(run.field(Field::planner_coordinates), "40N34 75E10 5     ");
  EXPECT_EQ(run.field(Field::size), "Z" + fills(1));
}

TEST(FormEditor, AnEmptyFilenameOffersTheGuessFromTheTitle) {
  EditorRun run("<ENTER><ESC>");
  run.form.texts[Field::title] = "MARY SMITH";
  run.edit(Field::filename);
  EXPECT_EQ(run.field(Field::filename), "M6253   ");
  EXPECT_NE(run.p.screen().row_utf8(23).find("File must be named.  Do you like my guess?"),
            std::string::npos);
}

// A record of six lines: its chart block was never written.
void write_john() {
  test_support::write_file("JOHN.NAT",
                           "John Doe\r\nA,E,C(BRAVIK),H(HOLIDAYS),I(9201),P(M),S(B),V(1.6)\r\n"
                           "590704,0815,6\r\n87.39,41.51,CHICAGO, IL\r\nN42W88\r\n"
                           "6,87.39,41.51,CHICAGO, IL\r\n");
}

TEST(FileCheck, OnlyEnterAsksAboutAnExistingRecord) {
  {
    EditorRun tab("JOHN<TAB>Z<ESC>");
    write_john();
    tab.edit(Field::filename);
    EXPECT_EQ(tab.field(Field::birthday)[0], 'Z');
    EXPECT_EQ(tab.form.subject.title, "");
  }
  {
    // The script ends while the question waits for its answer.
    EditorRun asked("john<ENTER>Z");
    write_john();
    EXPECT_THROW(asked.edit(Field::filename), platform::KeysExhausted);
    const platform::Screen& s = asked.p.screen();
    EXPECT_EQ(s.text(15, 23, 27), "File `JOHN' already exists.");
    EXPECT_EQ(s.text(17, 21, 36), "Do you want to load data from there?");
    EXPECT_EQ(s.text(25, 27, 9), "  ENTER  ");
    EXPECT_EQ(s.text(23, 30, 3), "YES");
    EXPECT_EQ(s.text(23, 44, 3), "N O");
    EXPECT_EQ(asked.buzzes(), 1) << "Z is no answer";
  }
}

TEST(FileCheck, EnterLoadsTheRecordEscKeepsTheScreenAndTheNewName) {
  {
    EditorRun load("JOHN<ENTER><ENTER><ESC>");
    write_john();
    load.edit(Field::filename);
    EXPECT_EQ(load.field(Field::title), shown(Field::title, "John Doe"));
    EXPECT_EQ(load.field(Field::birthday), shown(Field::birthday, "07/04/59"));
    EXPECT_EQ(load.field(Field::birth_location), shown(Field::birth_location, "CHICAGO, IL"));
    EXPECT_EQ(load.form.subject.signature, " ") << "an unfinished record is recomputed";
    EXPECT_EQ(load.form.subject.loaded_name, "JOHN");
    EXPECT_EQ(load.p.screen().row_utf8(16),
              " `Title' is your name or whatever you want to appear "
              "on the Moravel planner.");
  }
  {
    EditorRun keep("JOHN<ENTER><ESC>Z<ESC>");
    write_john();
    keep.form.texts[Field::title] = "Someone";
    keep.edit(Field::filename);
    EXPECT_EQ(keep.form.subject.name, "JOHN");
    EXPECT_EQ(keep.field(Field::title), shown(Field::title, "Someone"));
    EXPECT_EQ(keep.field(Field::filename), "ZJOHN" + fills(3)) << "the cursor stays in Filename";
  }
}

TEST(FormEditor, F2OnAPlaceRowFillsNameAndCoordinatesAndF2ElsewhereBuzzes) {
  EditorRun run("<F2><ENTER>X<ESC>");
  test_support::write_file("CITIES.DAT",
                           "41N52 87W39 6     CHICAGO, IL\r\n40N43 74W00 5     NEW YORK, NY\r\n");
  run.edit(Field::planner_coordinates);
  EXPECT_EQ(run.field(Field::planner_location), shown(Field::planner_location, "XCHICAGO, IL"));
  EXPECT_EQ(run.field(Field::planner_coordinates), "41N52 87W39 6     ");
  EXPECT_EQ(run.p.screen().text(25, 1, 18), " F1: keyboard help");

  EditorRun elsewhere("<F2><ESC>");
  elsewhere.edit(Field::title);
  EXPECT_EQ(elsewhere.buzzes(), 1);
}

}  // namespace
