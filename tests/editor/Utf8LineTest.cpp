// Decoding the editor's UTF-8 line bytes for the tokenizers.

#include "editor/Utf8Line.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

using namespace varnook;
using namespace Qt::StringLiterals;

TEST(Utf8Line, DecodesAndMapsEveryPositionToItsByte)
{
    struct Case
    {
        QByteArray Bytes;
        bool Utf8;
        QString Text;
        std::vector<int> Offsets; // of every UTF-16 position and the end
    };
    const Case cases[] = {
        {"abc", true, u"abc"_s, {0, 1, 2, 3}},
        {"", true, QString(), {0}},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
         "b",
         true,
         QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                           "b"),
         {0, 1, 3, 6, 6, 10, 11}},
        // Malformed: a stray byte, a truncated sequence, an encoded surrogate, an overlong form.
        {"a\xFF"
         "b",
         true,
         u"a\uFFFDb"_s,
         {0, 1, 2, 3}},
        {"\xE2\x82", true, u"\uFFFD\uFFFD"_s, {0, 1, 2}},
        {"\xED\xA0\x80", true, u"\uFFFD\uFFFD\uFFFD"_s, {0, 1, 2, 3}},
        {"\xC0\xAFx", true, u"\uFFFD\uFFFDx"_s, {0, 1, 2, 3}},
        // Not UTF-8: every byte is a Latin-1 character.
        {"\xE9t\xE9", false, u"\u00E9t\u00E9"_s, {0, 1, 2, 3}},
    };
    TUtf8Line line;
    for (const Case &c : cases) {
        line.Assign(c.Bytes.constData(), int(c.Bytes.size()), c.Utf8);
        EXPECT_EQ(line.Text(), c.Text) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(line.ByteLength(), c.Bytes.size());
        ASSERT_EQ(line.Text().size() + 1, qsizetype(c.Offsets.size())) << c.Bytes.toHex().toStdString();
        for (int i = 0; i < int(c.Offsets.size()); ++i)
            EXPECT_EQ(line.ByteOffset(i), c.Offsets[std::size_t(i)])
                << c.Bytes.toHex().toStdString() << " @" << i;
    }
}
