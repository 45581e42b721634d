/*
 * Turns text with simple markup into plain text plus the format ranges a QTextLayout can draw, and
 * reduces a character format to style bits. The source is cut into tags and runs of text: runs are
 * appended to the result, opening tags push a format on a stack, and closing tags pop one and emit
 * its range. Two flags carry context from a tag to what follows it: one upper-cases the next run,
 * the other keeps certain tags from adding italics.
 */
#include "libguikit/core/TexteAvecFormat.h"

#include <vector>

#include <QBrush>
#include <QColor>
#include <QStringView>

#include "libguikit/core/ModulateurFont.h"

namespace RoutinesGeneralesQt {

namespace {

// One token of the marked-up text: its span and whether it is a tag.
struct Jeton {
    int debut;
    int longueur;
    bool balise;
};

// The token at position i (i < n).
Jeton LisJeton(std::u16string_view t, int i)
{
    int const n = static_cast<int>(t.size());
    if (t[i] == u'<') {
        // A second "<" before any ">" ends the run as text, so "a < b <i>" is cut into "a ", "< b
        // " and the tag "<i>". A "<" never closed is text as well. Each token holds at least one
        // character, which guarantees that the caller's loop advances.
        int j = i + 1;
        while (j < n && t[j] != u'>' && t[j] != u'<')
            ++j;
        if (j < n && t[j] == u'>') {
            int const longueur = j - i + 1;
            // "< >" is text, whatever follows.
            bool const espace = longueur == 3 && t[i + 1] == u' ';
            return {i, longueur, !espace};
        }
        return {i, j - i, false};
    }
    int j = i;
    while (j < n && t[j] != u'<')
        ++j;
    return {i, j - i, false};
}

bool CommencePar(std::u16string_view balise, std::u16string_view debut)
{
    // substr stops at the end of the tag, so a tag shorter than the prefix simply compares
    // unequal.
    return balise.substr(0, debut.size()) == debut;
}

// The font raised by n points: its point size (modulated), plus n, in pixels.
QFont PlusPoints(QFont const &police, double n)
{
    ModulateurFont const *m = ModulateurFont::Instance();
    return m->DonneFontPointVersPixels(m->DonnePointSizeFDeFont(police, true) + n, police);
}

// The base font at a fraction of its pixel size (unchanged for a font in points).
QFont Reduite(QFont police, double facteur)
{
    // pixelSize() is -1 for a font set in points. The product is truncated, so 13 pixels at 0.8
    // give 10, and the floor of 1 keeps a tiny font from reaching 0, which Qt rejects.
    if (police.pixelSize() != -1)
        police.setPixelSize(std::max(1, static_cast<int>(police.pixelSize() * facteur)));
    return police;
}

struct Ouvert {
    int debut;      // in the built text
    qsizetype compte; // the running count when it opened
    QTextCharFormat format;
};

} // namespace

TexteAvecFormat DonneTexteAvecFormat(UniChaine source, QFont base)
{
    // A view into source, which must stay untouched until the loop is over; it is moved into the
    // result only at the end.
    std::u16string_view const t = source.Texte();
    int const n = static_cast<int>(t.size());
    std::u16string construit;
    construit.reserve(t.size());
    QList<QTextLayout::FormatRange> formats;
    std::vector<Ouvert> ouverts;
    // The units of text and bullets appended so far: a range's length is the
    // difference since it opened (line feeds of "<br/>" do not count).
    qsizetype compte = 0;
    bool dansPn = false;
    bool majuscules = false;

    for (int i = 0; i < n;) {
        Jeton const j = LisJeton(t, i);
        i += j.longueur;
        std::u16string_view const morceau = t.substr(j.debut, j.longueur);
        if (!j.balise) {
            // Upper case applies to one run only: "<s>ab<i>cd" gives "ABcd". The count uses the
            // length after conversion, so it matches what was really appended.
            if (majuscules) {
                UniChaine haut(morceau);
                haut.Majusculise();
                construit += haut.Texte();
                compte += haut.Longueur();
                majuscules = false;
            } else {
                construit += morceau;
                compte += j.longueur;
            }
            continue;
        }
        if (CommencePar(morceau, u"</")) {
            // A closing tag ends the entry opened last, whatever its name. In "x<b>yz</b>" the
            // entry opened at position 1 with count 1; the count is 3 at the closing, which gives
            // the range from 1 with length 2. Inner ranges are therefore listed before outer ones.
            // With nothing open, no range is added.
            if (!ouverts.empty()) {
                Ouvert const &o = ouverts.back();
                formats.append({o.debut, static_cast<int>(compte - o.compte), o.format});
                ouverts.pop_back();
            }
            if (morceau == u"</pn>") {
                // The tag's own range is already closed, so the bullet gets a separate one at 7
                // points. Two spaces and the diamond make the 3 units used for both the count and
                // the length, which must change together with the string.
                int const debut = static_cast<int>(construit.size());
                construit += u"  \u25C6";
                compte += 3;
                QTextCharFormat puce;
                puce.setFont(ModulateurFont::Instance()->DonneFontPointVersPixels(7, base),
                             QTextCharFormat::FontPropertiesAll);
                formats.append({debut, 3, puce});
                dansPn = false;
            }
            continue;
        }
        Ouvert o{static_cast<int>(construit.size()), compte, QTextCharFormat()};
        QTextCharFormat &f = o.format;
        if (morceau == u"<i>") {
            f.setFontItalic(true);
        } else if (morceau == u"<b>") {
            f.setFontWeight(700);
        } else if (morceau == u"<s>") {
            f.setFont(PlusPoints(Reduite(base, 0.8), 1), QTextCharFormat::FontPropertiesAll);
            majuscules = true;
        } else if (morceau == u"<em>") {
            f.setFont(PlusPoints(base, 1), QTextCharFormat::FontPropertiesAll);
            // Italic is set after the font, because setFont with FontPropertiesAll would overwrite
            // it.
            if (!dansPn)
                f.setFontItalic(true);
        } else if (morceau == u"<m>") {
            f.setFont(PlusPoints(Reduite(base, 0.7), 1), QTextCharFormat::FontPropertiesAll);
            if (!dansPn)
                f.setFontItalic(true);
        } else if (morceau == u"<sub>") {
            f.setFont(PlusPoints(base, -2), QTextCharFormat::FontPropertiesAll);
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        } else if (morceau == u"<sup>") {
            f.setFont(PlusPoints(base, 0), QTextCharFormat::FontPropertiesAll);
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        } else if (morceau == u"<br/>") {
            construit += u'\n';
        } else if (CommencePar(morceau, u"<span class=\"surlignement\"")) {
            f.setBackground(QBrush(QColor(250, 250, 0, 255)));
        } else if (CommencePar(morceau, u"<font color =")) {
            // The colour is the seven characters written between the quotation
            // marks right after the equals sign.
            QColor couleur;
            // The prefix takes indexes 0 to 12 and the quotation mark 13, so the colour fills 14
            // to 20 and the tag needs at least 21 characters. A shorter tag or an unreadable
            // colour leaves the text's colour alone.
            if (morceau.size() >= 21)
                couleur = QColor(QStringView(morceau.substr(14, 7)));
            if (couleur.isValid())
                f.setForeground(QBrush(couleur));
        } else if (CommencePar(morceau, u"<pn>")) {
            dansPn = true;
        }
        // An unknown opening tag is pushed too, with an empty format, so that its closing tag does
        // not end the entry around it.
        ouverts.push_back(std::move(o));
    }

    TexteAvecFormat resultat;
    resultat.texteSource = std::move(source);
    resultat.texte = UniChaine(std::u16string_view(construit));
    resultat.formats = std::move(formats);
    return resultat;
}

// The bits add up: bold italic superscript gives 1 + 2 + 4 = 7. Only a weight of exactly 700
// counts as bold, the value "<b>" sets, and bits 4 and 8 exclude each other because a format has a
// single vertical alignment.
unsigned int ConvertisQTextCharFormatEnTypBitStyle(QTextCharFormat const &format)
{
    unsigned int bits = 0;
    if (format.fontItalic())
        bits |= 1;
    if (format.fontWeight() == 700)
        bits |= 2;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        bits |= 4;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        bits |= 8;
    return bits;
}

} // namespace RoutinesGeneralesQt
