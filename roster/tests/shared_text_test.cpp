// A shared name reads as the standard string it once was: code that reads a unit's name through
// the standard string's interface gets the same answers from the shared text.
#include "roster/shared_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// The same reading of a name, as code written against the standard string does it.
template <typename Name> std::u16string Read(const Name& name) {
    std::u16string seen;
    seen += name[0];
    seen += name.at(1);
    seen += name.front();
    seen += name.back();
    seen += name.data()[2];
    seen += name.c_str()[3];
    seen += std::u16string(name.begin(), name.end());
    seen += std::u16string(name.rbegin(), name.rend());
    seen += name.substr(2, 3);
    seen += name.substr(4);
    seen += static_cast<char16_t>(u'0' + name.size() + name.length());
    seen += static_cast<char16_t>(u'0' + name.find(u"lin"));
    seen += static_cast<char16_t>(u'0' + name.find(u'b', 1));
    seen += static_cast<char16_t>(u'0' + name.rfind(u'i'));
    seen += static_cast<char16_t>(u'0' + name.find_first_of(u"aeiou"));
    seen += static_cast<char16_t>(u'0' + name.find_last_not_of(u"n "));
    seen += name.starts_with(u"Gob") ? u'y' : u'n';
    seen += name.ends_with(u'2') ? u'y' : u'n';
    seen += name.compare(u"Goblin") < 0 ? u'<' : u'>';
    seen += std::count(name.cbegin(), name.cend(), u'i') == 1 ? u'1' : u'x';
    return seen;
}

TEST(SharedText, ReadsAsTheStandardStringItWas) {
    const std::u16string plain = u"Goblin 2";
    const SharedText shared = plain;
    EXPECT_EQ(Read(shared), Read(plain));
    EXPECT_EQ(shared.find(u"orc"), SharedText::npos);
}

TEST(SharedText, OrdersAsTheStandardStringOrders) {
    const SharedText orc = u"Orc";
    const SharedText goblin = u"Goblin";
    EXPECT_LT(goblin, orc);
    EXPECT_GT(orc, std::u16string(u"Goblin"));
    EXPECT_LE(orc, u"Orc");
    EXPECT_NE(orc, goblin);
    const std::set<SharedText> names = {orc, goblin, u"Bat"};
    EXPECT_EQ(*names.begin(), u"Bat");
}

} // namespace
