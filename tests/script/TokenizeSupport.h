#pragma once
// Runs a tokenizer over one line for the tokenizer tests, checking on the way that the tokens
// cover the line exactly, in order, never empty and each with an attribute.

#include "script/Highlighter.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace varnook::test {

using TTokens = std::vector<std::pair<int, QString>>;

// A line of a table-driven tokenizer test: its tokens and the ranges around it.
struct TLineCase
{
    QString Line;
    TTokens Tokens;
    int RangeBefore = 0;
    int RangeAfter = 0;
};

inline TTokens Tokenize(TSynCustomHighlighter &syn, const QString &line, int range = 0,
                        int *rangeAfter = nullptr)
{
    TTokens out;
    syn.SetLine(line, range);
    int pos = 0;
    for (; !syn.GetEol(); syn.Next()) {
        EXPECT_EQ(syn.GetTokenPos(), pos);
        EXPECT_FALSE(syn.GetToken().isEmpty());
        EXPECT_NE(syn.GetTokenAttribute(), nullptr);
        pos += int(syn.GetToken().size());
        out.emplace_back(syn.GetTokenKind(), syn.GetToken().toString());
        if (out.size() > size_t(line.size()) + 1)
            break;
    }
    EXPECT_EQ(pos, line.size());
    EXPECT_TRUE(syn.IsValidRange(syn.GetRange()));
    if (rangeAfter)
        *rangeAfter = syn.GetRange();
    return out;
}

// "kind(text) kind(text) ..." so a failing comparison reads as tokens.
template <class KindName> std::string ShowTokens(const TTokens &tokens, KindName kindName)
{
    std::string out;
    for (const auto &[kind, text] : tokens)
        out += std::string(kindName(kind)) + "(" + text.toStdString() + ") ";
    return out;
}

} // namespace varnook::test
