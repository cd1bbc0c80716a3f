/*
 * Tests the text form of a bookmark collection: what SaveToText writes and what the loader makes
 * of good, odd and broken text. Round trips save a collection built in memory and load it into a
 * second one, while the reading rules are tested with handwritten text, often a single record
 * wrapped by Block and read by LoadOne. The last tests drive TDatabaseReader directly: pieces go
 * in through Feed in order, and Finish gives the verdict. Loading appends to the collection, and a
 * refused text must leave it untouched, which is why several tests put values in beforehand.
 */
#include "store/database_reader.h"
#include "store/dos_date_time.h"
#include "store/my_bookmark.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Puts the field lines between the three header lines and the closing line of one record. The
// result ends with a line break, so a test can append a further "#lB" record directly.
QByteArray Block(const QByteArray& fieldLines)
{
    return "COLLECTIONPASSWORD=\r\nTW Linkhoard 2.4.2.0\r\n/x/default.dat\r\n#lB\r\n" + fieldLines
        + "//  \r\n";
}

// The one record a text loads.
TMyBookmarkItem LoadOne(const QByteArray& text)
{
    TMyBookmark bookmarks;
    EXPECT_EQ(bookmarks.LoadFromText(text), TLoadStatus::Loaded);
    EXPECT_EQ(bookmarks.Count(), 1);
    // The EXPECT above does not stop the function, so an empty collection must not be indexed
    // here.
    return bookmarks.Count() ? bookmarks.Items(0) : TMyBookmarkItem();
}

TDateTime Local(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return DateTimeFromQt(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
}

// Date values count days, so 60.0 / 86400 is one minute. The margin allows for the time between
// the load and this check.
bool IsAboutNow(TDateTime value)
{
    return std::abs(value - Now()) < 60.0 / 86400;
}

} // namespace

TEST(DatabaseText, EmptyCollectionIsThreeLinesAndTwoZeros)
{
    TMyBookmark bookmarks;
    const QByteArray text = bookmarks.SaveToText("/home/u/default.dat");
    // The length is given because the array would otherwise end at the first zero byte. The three
    // lines take 21 + 22 + 21 = 64 bytes with their line ends, and two zeros follow.
    EXPECT_EQ(text, QByteArray("COLLECTIONPASSWORD=\r\nTW Linkhoard 2.4.2.0\r\n/home/u/default.dat\r\n"
                               "\0\0",
                               64 + 2));
    TMyBookmark back;
    // An empty password line must still replace this value; only a text without that line keeps
    // the old password.
    back.CollectionPassword = "stale";
    TMyBookmark::THeaderLines header;
    EXPECT_EQ(back.LoadFromText(text, &header), TLoadStatus::Loaded);
    EXPECT_EQ(back.Count(), 0);
    EXPECT_EQ(back.CollectionPassword, "");
    EXPECT_EQ(header.Version, "TW Linkhoard 2.4.2.0");
    EXPECT_EQ(header.AppFile, "/home/u/default.dat");
}

TEST(DatabaseText, RecordBlockLayout)
{
    TMyBookmark bookmarks;
    bookmarks.CollectionPassword = "pw = x";
    TMyBookmarkItem& r = bookmarks.Add();
    r.ID = 3;
    r.RootType = 1;
    r.RootID = -1;
    r.Created = Local(2004, 5, 6, 7, 8, 9);
    r.Title = "Ünïcode";
    r.Note = "a\r\nb";
    r.CanOpen = true;
    r.vsStyle = "000";
    r.SiteStatus = -1;
    const QByteArray text = bookmarks.SaveToText("p");
    // Dropping the two zero bytes and splitting at LF leaves a CR on each line.
    const QList<QByteArray> lines = text.chopped(2).split('\n');
    // Three header lines, then 30 for the record (the marker, 28 fields and the closing line),
    // then the empty rest after the last LF.
    ASSERT_EQ(lines.size(), 3 + 30 + 1);
    EXPECT_EQ(lines[0], "COLLECTIONPASSWORD=pw = x\r");
    EXPECT_EQ(lines[3], "#lB\r");
    EXPECT_EQ(lines[4], " BMID=3\r");
    EXPECT_EQ(lines[5], " TYPE=1\r");
    EXPECT_EQ(lines[6], " ROOT=-1\r");
    EXPECT_EQ(lines[7], " DELIT=0\r");
    // 2004-05-06 07:08:09 -> year 24, month 5, day 6, 7:08, 9 s / 2 = 4.
    EXPECT_EQ(lines[8], " CREATE=" + QByteArray::number((24 << 25) | (5 << 21) | (6 << 16)
                                                        | (7 << 11) | (8 << 5) | 4)
                            + "\r");
    // A date that was not set is written as 0.
    EXPECT_EQ(lines[9], " VISITED=0\r");
    EXPECT_EQ(lines[12], " TITLE=Ünïcode\r");
    EXPECT_EQ(lines[14], " MOTE=a~10~~13~b\r");
    EXPECT_EQ(lines[23], " STATUS=-1\r");
    EXPECT_EQ(lines[24], " BLST=000\r");
    // True is written as -1, false as 0, as in the DELIT line above.
    EXPECT_EQ(lines[26], " CANOPEN=-1\r");
    EXPECT_EQ(lines[29], " DESCRIPTION=\r");
    EXPECT_EQ(lines[31], " SAGSIZE=0\r");
    EXPECT_EQ(lines[32], "//  \r");
    EXPECT_EQ(lines[33], "");
}

TEST(DatabaseText, EveryFieldRoundTrips)
{
    TMyBookmark bookmarks;
    bookmarks.CollectionPassword = "sésame";
    TMyBookmarkItem& r = bookmarks.Add();
    r.ID = 2147483647;
    r.RootType = 1;
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would not be
    // an int constant.
    r.RootID = -2147483647 - 1;
    // The stamp counts years from 1980 in seven bits, so 1980 and 1980 + 127 = 2107 are its
    // limits. The seconds used here are even, since odd ones would not survive.
    r.Created = Local(1980, 1, 1, 0, 0, 0);
    r.Visited = Local(2107, 12, 31, 23, 59, 58);
    // 2044 - 1980 = 64, and 64 << 25 reaches bit 31.
    r.VisitedAgo = Local(2044, 2, 29, 12, 0, 0); // sets the top bit: a negative number
    r.Modified = Local(2020, 6, 15, 10, 30, 44);
    // Only the first equals sign separates key and value, so a title that looks like a field line
    // must stay a title.
    r.Title = "Title with = and TITLE=x";
    r.URL = "https://example.org/?a=1&b=~13~";
    r.Note = "line 1\r\nline 2\nline 3\r";
    r.Keywords = "  leading blanks kept";
    r.Login = "user";
    r.Password = "p@ss\tword";
    r.IconFile = "4";
    r.Browser = "1";
    r.Hotkey = "Ctrl+K";
    r.Rating = 5;
    r.Visits = 123456;
    r.SiteStatus = 404;
    r.vsStyle = "101";
    r.vsColor = 0x00ff8000;
    r.CanOpen = true;
    r.HotSite = true;
    r.UseProxy = false;
    r.Description = "Beschreibung — 説明";
    r.Size = 99999;
    r.SizeAgo = -1;

    TMyBookmark back;
    ASSERT_EQ(back.LoadFromText(bookmarks.SaveToText("p")), TLoadStatus::Loaded);
    ASSERT_EQ(back.Count(), 1);
    const TMyBookmarkItem& b = back.Items(0);
    EXPECT_EQ(back.CollectionPassword, "sésame");
    EXPECT_EQ(b.ID, r.ID);
    EXPECT_EQ(b.RootType, r.RootType);
    EXPECT_EQ(b.RootID, r.RootID);
    EXPECT_DOUBLE_EQ(b.Created, r.Created);
    EXPECT_DOUBLE_EQ(b.Visited, r.Visited);
    EXPECT_DOUBLE_EQ(b.VisitedAgo, r.VisitedAgo);
    EXPECT_DOUBLE_EQ(b.Modified, r.Modified);
    EXPECT_EQ(b.Title, r.Title);
    // A literal "~13~" comes back as a line feed: the format cannot tell them apart.
    EXPECT_EQ(b.URL, "https://example.org/?a=1&b=\n");
    EXPECT_EQ(b.Note, r.Note);
    EXPECT_EQ(b.Keywords, r.Keywords);
    EXPECT_EQ(b.Login, r.Login);
    EXPECT_EQ(b.Password, r.Password);
    EXPECT_EQ(b.IconFile, r.IconFile);
    EXPECT_EQ(b.Browser, r.Browser);
    EXPECT_EQ(b.Hotkey, r.Hotkey);
    EXPECT_EQ(b.Rating, r.Rating);
    EXPECT_EQ(b.Visits, r.Visits);
    EXPECT_EQ(b.SiteStatus, r.SiteStatus);
    EXPECT_EQ(b.vsStyle, r.vsStyle);
    EXPECT_EQ(b.vsColor, r.vsColor);
    EXPECT_EQ(b.CanOpen, r.CanOpen);
    EXPECT_EQ(b.HotSite, r.HotSite);
    EXPECT_EQ(b.UseProxy, r.UseProxy);
    EXPECT_EQ(b.Description, r.Description);
    EXPECT_EQ(b.Size, r.Size);
    EXPECT_EQ(b.SizeAgo, r.SizeAgo);
}

// What a user typed comes back as typed wherever the format can carry it: a leading U+FEFF
// is no byte-order mark inside a field, and the blanks and control characters at the end
// of a line belong to the text.
TEST(DatabaseText, TextsComeBackAsTyped)
{
    const QString texts[] = {
        QStringLiteral(u"\uFEFFstarts with a no-break mark"), QStringLiteral(u"\uFEFF\uFEFF"),
        QStringLiteral(u"\uFEFF"), QStringLiteral("ends with blanks  "), QStringLiteral("ends with a tab\t"),
        QStringLiteral("ends with controls\x01\x1f\x7f"), QStringLiteral(" \t "), QStringLiteral("mid\x0b\x0cdle"),
        QStringLiteral(u"line\r\n\uFEFF"),
    };
    for (const QString& text : texts) {
        TMyBookmark bookmarks;
        // The collection password goes through the same texts as the fields. The last one contains
        // a line break, so the password line needs the escapes too, or its end would be read as
        // another header line.
        bookmarks.CollectionPassword = text;
        TMyBookmarkItem& r = bookmarks.Add();
        r.ID = 3;
        r.Title = text;
        r.Note = text;
        r.Password = text;
        r.Description = text;
        TMyBookmark back;
        ASSERT_EQ(back.LoadFromText(bookmarks.SaveToText("p")), TLoadStatus::Loaded);
        ASSERT_EQ(back.Count(), 1);
        // Many of these characters are invisible when printed, so a failure shows the bytes in
        // hex.
        const QByteArray shown = text.toUtf8().toHex();
        EXPECT_EQ(back.CollectionPassword, text) << shown.constData();
        EXPECT_EQ(back.Items(0).Title, text) << shown.constData();
        EXPECT_EQ(back.Items(0).Note, text) << shown.constData();
        EXPECT_EQ(back.Items(0).Password, text) << shown.constData();
        EXPECT_EQ(back.Items(0).Description, text) << shown.constData();
    }
}

// A zero byte ends the text of the file; one written inside a field used to cut off every
// record after it at the next load.
TEST(DatabaseText, ZeroCharactersAreLeftOutOfFieldsAndCutNothing)
{
    TMyBookmark bookmarks;
    // The length counts the zero in the middle: 4 + 1 + 4 = 9. Without it the string would end at
    // "pass".
    bookmarks.CollectionPassword = QString::fromUtf16(u"pass\0word", 9);
    for (int id : {3, 5, 7}) {
        TMyBookmarkItem& r = bookmarks.Add();
        r.ID = id;
        r.Title = QString::fromUtf16(u"a\0b", 3);
        r.URL = QString(QChar(u'\0'));
    }
    const QByteArray text = bookmarks.SaveToText(QString::fromUtf16(u"pa\0th", 5));
    // The first zero found must already be the second byte from the end, which rules out one in
    // the header or in a record.
    EXPECT_EQ(text.indexOf('\0'), text.size() - 2) << "only the two zero bytes that end the text";
    TMyBookmark back;
    ASSERT_EQ(back.LoadFromText(text), TLoadStatus::Loaded);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.CollectionPassword, "password");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Items(i).Title, "ab");
        EXPECT_EQ(back.Items(i).URL, "");
    }
    // The last record is the one an earlier zero would have cut off.
    EXPECT_EQ(back.Items(2).ID, 7);
}

TEST(DatabaseText, DatesLoseOddSecondsAndFallOutsideRange)
{
    // Years before 1980 or after 2107 have no stamp and give 0, even one second before the range
    // begins.
    EXPECT_EQ(DateTimeToDosStamp(Local(1970, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(DateTimeToDosStamp(Local(1979, 12, 31, 23, 59, 59)), 0);
    EXPECT_EQ(DateTimeToDosStamp(Local(2108, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(DateTimeToDosStamp(0), 0);
    // The stamp stores seconds halved: 7.890 s becomes 3, which reads back as 6 s. The stamp is
    // signed, so it is cast to unsigned before it is taken apart.
    const auto back = DosStampToDateTime(quint32(DateTimeToDosStamp(Local(2010, 3, 4, 5, 6, 7, 890))));
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(*back, Local(2010, 3, 4, 5, 6, 6));
}

TEST(DatabaseText, UnreadableValuesTakeFixedDefaults)
{
    // The fallback depends on the field, so each one is checked: numbers mostly turn to -1, the
    // two sizes to 0, and flags to true or false according to the field.
    const TMyBookmarkItem r = LoadOne(Block(" BMID=x\r\n TYPE=abc\r\n ROOT=\r\n DELIT=maybe\r\n"
                                            " RATING=1.5\r\n VISITS=99999999999\r\n STATUS=-\r\n"
                                            " BMCL=red\r\n CANOPEN=yes\r\n HOTSITE=?\r\n"
                                            " USEPROXY=on\r\n SRCSIZE=big\r\n SAGSIZE=?\r\n"));
    EXPECT_EQ(r.ID, -1);
    EXPECT_EQ(r.RootType, 255); // the low 8 bits of -1: a bookmark
    EXPECT_EQ(r.RootID, -1);
    EXPECT_FALSE(r.Deleted);
    EXPECT_EQ(r.Rating, -1);
    // 99999999999 is above 2147483647, so it counts as unreadable and is not cut down to its low
    // bits.
    EXPECT_EQ(r.Visits, -1);
    EXPECT_EQ(r.SiteStatus, -1);
    EXPECT_EQ(r.vsColor, -1);
    EXPECT_TRUE(r.CanOpen);
    EXPECT_FALSE(r.HotSite);
    EXPECT_TRUE(r.UseProxy);
    EXPECT_EQ(r.Size, 0);
    EXPECT_EQ(r.SizeAgo, 0);
}

TEST(DatabaseText, MissingFieldsKeepBareValues)
{
    // Unlike an unreadable CANOPEN (true), a missing one leaves the bare record's false.
    const TMyBookmarkItem r = LoadOne(Block(" TITLE=only a title\r\n"));
    EXPECT_EQ(r.ID, 0);
    EXPECT_EQ(r.RootType, 0);
    EXPECT_EQ(r.RootID, 0);
    EXPECT_FALSE(r.CanOpen);
    EXPECT_FALSE(r.UseProxy);
    // A missing CREATE leaves 0.0, whereas one that is present but unreadable gives the current
    // time.
    EXPECT_EQ(r.Created, 0.0);
    EXPECT_EQ(r.vsColor, 0);
    EXPECT_EQ(r.Title, "only a title");
}

TEST(DatabaseText, FlagAndDateReadingTable)
{
    struct FlagCase {
        const char* value;
        bool canOpen;
    };
    // A number is true unless it is 0, and the words true and false are read in any case. Other
    // text takes the fallback of CANOPEN, which is true; a flag such as HOTSITE falls back to
    // false.
    for (const FlagCase c : {FlagCase{"-1", true}, FlagCase{"0", false}, FlagCase{"1", true},
                             FlagCase{"7", true}, FlagCase{"TRUE", true}, FlagCase{"fAlSe", false},
                             FlagCase{"nonsense", true}}) {
        const TMyBookmarkItem r = LoadOne(Block(QByteArray(" CANOPEN=") + c.value + "\r\n"));
        EXPECT_EQ(r.CanOpen, c.canOpen) << c.value;
    }

    const qint32 valid = DateTimeToDosStamp(Local(2001, 2, 3, 4, 5, 6));
    const TMyBookmarkItem good = LoadOne(Block(" CREATE=" + QByteArray::number(valid) + "\r\n"));
    EXPECT_DOUBLE_EQ(good.Created, Local(2001, 2, 3, 4, 5, 6));
    // These stamps fit their bit fields but name no real moment. Year 21 is 2001; month 13, 30
    // February, hour 24 and a seconds field of 30, meaning 60 s, must each be refused and not
    // carried over into the next unit.
    const qint32 month13 = (21 << 25) | (13 << 21) | (3 << 16);
    const qint32 feb30 = (21 << 25) | (2 << 21) | (30 << 16);
    const qint32 hour24 = (21 << 25) | (2 << 21) | (3 << 16) | (24 << 11);
    const qint32 seconds60 = (21 << 25) | (2 << 21) | (3 << 16) | 30;
    // Zero is in the list too: it is what a date outside the range is written as, and for CREATE
    // it reads as the current time.
    for (const QByteArray& value : {QByteArray("0"), QByteArray("abc"), QByteArray::number(month13),
                                    QByteArray::number(feb30), QByteArray::number(hour24),
                                    QByteArray::number(seconds60)}) {
        const TMyBookmarkItem r = LoadOne(Block(" CREATE=" + value + "\r\n"));
        EXPECT_TRUE(IsAboutNow(r.Created)) << value.constData();
    }
}

TEST(DatabaseText, KeysAreTrimmedTextsRunToTheLineEndSplitAtFirstEqualsAndLaterKeysWin)
{
    // The tab before TITLE is dropped with the key's blanks, but everything after the first equals
    // sign is kept, including the blanks and the tab at the end. In the last line KEYS is the key
    // and "TITLE=x" its value.
    const TMyBookmarkItem r = LoadOne(Block("\tTITLE=  a = b \t\r\n"
                                            " URL=first\r\n"
                                            " URL=second\r\n"
                                            " title=lower-case keys are not keys\r\n"
                                            " NOKEY=x\r\n"
                                            "no equals sign\r\n"
                                            "\r\n"
                                            " KEYS=TITLE=x\r\n"));
    EXPECT_EQ(r.Title, "  a = b \t");
    EXPECT_EQ(r.URL, "second");
    EXPECT_EQ(r.Keywords, "TITLE=x");
}

TEST(DatabaseText, MarkersInAnyCaseAndAnyLineEndStartRecords)
{
    TMyBookmark bookmarks;
    // The line with BMID=9 comes before the first marker, so it belongs to the header and sets
    // nothing. CR LF, a lone LF and a lone CR each end a line here. No record has a closing line:
    // the next marker, or the end of the text, finishes it.
    const QByteArray text = "COLLECTIONPASSWORD=secret \r\nversion\nlost line BMID=9\r"
                            "#LB\n BMID=3\r #lb\r\n BMID=5\n TYPE=1\r\n"
                            "  #Lb  \r BMID=7\r\n";
    EXPECT_EQ(bookmarks.LoadFromText(text), TLoadStatus::Loaded);
    ASSERT_EQ(bookmarks.Count(), 3);
    EXPECT_EQ(bookmarks.CollectionPassword, "secret "); // the rest of the line, unchanged
    EXPECT_EQ(bookmarks.Items(0).ID, 3);
    EXPECT_EQ(bookmarks.Items(1).ID, 5);
    EXPECT_EQ(bookmarks.Items(1).RootType, 1);
    EXPECT_EQ(bookmarks.Items(2).ID, 7);
    EXPECT_EQ(bookmarks.IndexOfID(5), 1);
}

TEST(DatabaseText, LoadAppendsAndKeepsPasswordWithoutPasswordLine)
{
    TMyBookmark bookmarks;
    bookmarks.Add().ID = 100;
    bookmarks.CollectionPassword = "kept";
    bookmarks.Changed = true;
    // The first line lacks the password key, so it is passed over as a header line and the
    // password set above stays.
    EXPECT_EQ(bookmarks.LoadFromText("no password line\r\n#lB\r\n BMID=3\r\n"), TLoadStatus::Loaded);
    ASSERT_EQ(bookmarks.Count(), 2);
    EXPECT_EQ(bookmarks.Items(1).ID, 3);
    EXPECT_EQ(bookmarks.CollectionPassword, "kept");
    // Loading does not clear the flag, so a caller that starts from a fresh state has to reset it.
    EXPECT_TRUE(bookmarks.Changed);
}

TEST(DatabaseText, DeletedRecordsLoadButAreNotSaved)
{
    TMyBookmark bookmarks;
    // The second record follows the closing line of the first with its own marker and no new
    // header.
    ASSERT_EQ(bookmarks.LoadFromText(Block(" BMID=3\r\n DELIT=-1\r\n") + "#lB\r\n BMID=5\r\n"),
              TLoadStatus::Loaded);
    ASSERT_EQ(bookmarks.Count(), 2);
    EXPECT_TRUE(bookmarks.Items(0).Deleted);
    TMyBookmark again;
    again.LoadFromText(bookmarks.SaveToText("p"));
    // This also covers the load above, whose status is not looked at: a refused text would leave
    // no records.
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Items(0).ID, 5);
}

TEST(DatabaseText, TextEndsAtFirstZeroAndMustBeUtf8)
{
    TMyBookmark bookmarks;
    EXPECT_EQ(bookmarks.LoadFromText(Block(" BMID=3\r\n") + QByteArray("\0\0\0", 3)), TLoadStatus::Loaded);
    EXPECT_EQ(bookmarks.Count(), 1);

    // In order: a byte UTF-8 does not use, a lead byte without its continuation, an overlong form,
    // a surrogate, a value above U+10FFFF, and a three-byte character missing its last byte.
    for (const QByteArray& bad : {QByteArray("\xff"), QByteArray("\xc3"), QByteArray("\xc0\xaf"),
                                  QByteArray("\xed\xa0\x80"), QByteArray("\xf4\x90\x80\x80"),
                                  QByteArray("\xe2\x82")}) {
        TMyBookmark other;
        other.CollectionPassword = "before";
        EXPECT_EQ(other.LoadFromText("COLLECTIONPASSWORD=x\r\n#lB\r\n TITLE=" + bad + "\r\n"),
                  TLoadStatus::NotUtf8)
            << bad.toHex().constData();
        EXPECT_EQ(other.Count(), 0);
        // The password line stands before the broken bytes, so its value must not remain in the
        // collection once the text is refused.
        EXPECT_EQ(other.CollectionPassword, "before");
    }
    // Well-formed multi-byte text of every length passes.
    EXPECT_EQ(bookmarks.LoadFromText("#lB\r\n TITLE=\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\r\n"),
              TLoadStatus::Loaded);
    // Index 1, because this load appends to the record read at the start of the test.
    EXPECT_EQ(bookmarks.Items(1).Title, QString::fromUtf8("é€😀"));
}

// A zero byte with anything but zero bytes after it is a text cut inside (a NUL that got
// into a field once did that): the rest of the records would be lost unseen. The load
// refuses the whole text, wherever the pieces it arrives in are cut.
TEST(DatabaseText, ZeroBeforeTheEndIsDamagedWhereverThePiecesAreCut)
{
    const QByteArray head = "COLLECTIONPASSWORD=pw\r\nversion\r\npath\r\n#lB\r\n BMID=3\r\n TITLE=a";
    // The lengths keep the zeros inside the arrays. The second takes in the literal's own
    // terminator, giving 0, 0, 'x', 0, so zeros at the very end do not excuse the 'x' before them.
    for (const QByteArray& tail : {QByteArray("\0b\r\n#lB\r\n BMID=5\r\n", 18), QByteArray("\0\0x", 4),
                                   QByteArray("\0\0\0\0\0\0\0\0\0\0\0\0\n", 13)}) {
        const QByteArray full = head + tail;
        // Cuts start at the first zero. When a cut falls between the zeros and the byte after
        // them, the reader has to remember from one Feed to the next that the text had already
        // ended.
        for (qsizetype cut = head.size(); cut <= full.size(); ++cut) {
            TMyBookmark bookmarks;
            bookmarks.CollectionPassword = "before";
            TMyBookmark::THeaderLines header;
            TDatabaseReader reader(bookmarks, &header);
            reader.Feed(full.constData(), cut);
            reader.Feed(full.constData() + cut, full.size() - cut);
            EXPECT_EQ(reader.Finish(), TLoadStatus::Damaged) << tail.toHex().constData() << " " << cut;
            EXPECT_EQ(bookmarks.Count(), 0);
            EXPECT_EQ(bookmarks.CollectionPassword, "before");
            // The path line was complete before the damage, yet the caller's header must stay
            // empty as well.
            EXPECT_EQ(header.AppFile, "");
        }
    }
}

// Decrypted text arrives in pieces; a cut anywhere (inside CR LF, inside a multi-byte
// character, before the zero) must not change what loads.
TEST(DatabaseText, TextFedInPiecesLoadsTheSame)
{
    static const char raw[] = "COLLECTIONPASSWORD=pw\r\nTW Linkhoard 2.4.2.0\r\npath\r\n#lB\r\n BMID=3\r\n"
                            " TITLE=caf\xc3\xa9 \xe2\x82\xac\r\n MOTE=a~10~~13~b\r#lB\n BMID=5\r\n"
                            " URL=x\r\n\0\0\0";
    // sizeof counts the terminator the compiler adds; taking one off leaves the three zeros
    // written in the literal.
    const QByteArray full(raw, sizeof raw - 1); // with the zero bytes
    for (qsizetype cut = 0; cut <= full.size(); ++cut) {
        // The text goes in as three pieces. The second cut moves in steps of 7 to keep the number
        // of runs down, and starts at the first, so empty pieces are fed too.
        for (qsizetype second = cut; second <= full.size(); second += 7) {
            TMyBookmark bookmarks;
            TMyBookmark::THeaderLines header;
            TDatabaseReader reader(bookmarks, &header);
            reader.Feed(full.constData(), cut);
            reader.Feed(full.constData() + cut, second - cut);
            reader.Feed(full.constData() + second, full.size() - second);
            ASSERT_EQ(reader.Finish(), TLoadStatus::Loaded) << cut << " " << second;
            ASSERT_EQ(bookmarks.Count(), 2) << cut << " " << second;
            EXPECT_EQ(bookmarks.CollectionPassword, "pw");
            // The path is the third line. If a cut between CR and LF counted as two line ends, an
            // empty line would slip in and move it.
            EXPECT_EQ(header.AppFile, "path");
            EXPECT_EQ(bookmarks.Items(0).Title, QString::fromUtf8("café €")) << cut << " " << second;
            EXPECT_EQ(bookmarks.Items(0).Note, "a\r\nb");
            EXPECT_EQ(bookmarks.Items(1).URL, "x") << cut << " " << second;
        }
    }
}
