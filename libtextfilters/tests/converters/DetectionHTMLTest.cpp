// The quick HTML test: a declaration at the start, or enough counted tags.

#include <gtest/gtest.h>

#include "SoutienFiltres.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"

using namespace soutien;

namespace {

// A count of zero or less gives an empty text.
std::u16string Repete(std::u16string_view s, int n)
{
    std::u16string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

} // namespace

// Pins both sides of each threshold: ten tags are not enough and an eleventh is, six lone closing
// tags are not enough and a seventh is. A change to the counting rules should show up here first.
TEST(DetecteBalisesHTML, CountsTagsAndPairs)
{
    std::u16string const dix = Repete(u"<p>a</p>", 5); // ten tags, five pairs
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool html;
    };
    // The two cases near 10,000 differ by one filler character. After 9,996 characters "<div>"
    // covers 9996 to 10000, so its ">" is the first character outside; after 9,995 it ends at
    // 9999, just inside. The ten tags in front make that "<div>" the eleventh, so it alone decides
    // the result.
    std::vector<Cas> const cas = {
        {"declaration after blanks", u" \n <!DOCTYPE html>plain", true},
        {"declaration after text", u"x<!DOCTYPE html>", false},
        {"five paragraphs", dix, false},
        {"the eleventh tag decides", dix + u"<p>", true},
        {"six stray closing tags", Repete(u"</p>", 6), false},
        {"the sixth pair decides", Repete(u"</p>", 7), true},
        {"b and span never count", Repete(u"<b>gras</b><span>", 20), false},
        {"pre is not p", Repete(u"<pre>", 20), false},
        {"p with an attribute", Repete(u"<p class=\"x\">", 11), true},
        {"a href", Repete(u"<a href=\"x\">", 11), true},
        {"a with another attribute first", Repete(u"<a class=\"x\" href=\"y\">", 11), false},
        {"comment with a space", Repete(u"<!-- note -->", 11), true},
        {"comment without a space", Repete(u"<!--note-->", 11), false},
        {"case does not count", Repete(u"<DIV>", 11), true},
        {"lone less-than signs", Repete(u"a < b ", 100), false},
        {"a doubled less-than hides the tag", Repete(u"<<div>", 20), false},
        {"markup after the first 10,000 characters", std::u16string(10000, u'x') + Repete(u"<p>", 20), false},
        {"tag name up to the 10,000th character", dix + std::u16string(9996 - dix.size(), u'x') + u"<div>", false},
        {"tag ending just inside", dix + std::u16string(9995 - dix.size(), u'x') + u"<div>", true},
        {"blanks only", u" \n\t ", false},
        {"empty", u"", false},
        {"a lone < at the end", u"abc<", false},
        {"a lone </ at the end", u"abc</", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Called on the class, without a converter object, so no case can influence the next one
        // through an instance.
        EXPECT_EQ(ConvertisseurHTML::DetecteBalisesHTML(N(c.texte)), c.html);
    }
}
