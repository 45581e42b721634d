// The search rows' markup on any text and width: the tagged line laid out in a
// row of the width the first two bytes give (on the characters of the font) (every piece must end inside the
// row), the tokens (which must give the text back when put together), the
// removal of foreign tags (whatever it keeps it keeps again), the proposal's
// tag rewriting (no "no-b" tag may survive) and the highlighting of a form, the
// rest of the text split in two at a point the third byte gives.

#include <cstdlib>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "Quorvel/works/LignesBalisees.h"
#include "fuzz/ApplicationFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "fuzz/TexteFuzz.h"

namespace {


std::string Graine(uint16_t largeur, uint8_t coupure, std::u16string_view texte)
{
    std::string octets;
    octets.push_back(static_cast<char>(largeur & 0xFF));
    octets.push_back(static_cast<char>(largeur >> 8));
    octets.push_back(static_cast<char>(coupure));
    return octets + fuzz::OctetsUtf16(texte);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        Graine(300, 4, u"<s>n.</s> f. Ouverture <i>pratiquée</i> dans un mur<pn>x</pn>"),
        Graine(40, 2, u"a<sub>2</sub><sup>3</sup><m>m</m> < b <<x>> </i></s>"),
        Graine(0, 0, u"<no-b>g</no-b>are<font color =\"#ff0000\">r</font>"),
        Graine(1, 9, u"<img src=x><a href=\"y\">lien</a>&lt;b&gt;<span class=\"surlignement\">s</span>"),
        Graine(500, 3, u"Accord de accord<i>accord</i> a<b <>"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::ApplicationGui("fuzz_lignes_balisees");
    if (taille < 3)
        return 0;
    int const largeur = (donnees[0] | (donnees[1] << 8)) % 4096;
    std::u16string const t =
        fuzz::Utf16(std::string_view(reinterpret_cast<char const *>(donnees) + 3, taille - 3));
    QString const texte = QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));

    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    int const gauche = 18;
    int const droite = 10;
    // Measured and drawn on the font's own repertoire: a character it lacks
    // sends the font system looking for another font, whose caches it never
    // gives back (a leak of fontconfig's, not of the layout).
    QString mesure = texte;
    for (QChar &c : mesure)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() > 0x24F)
            c = u'x';
    for (auto const &m : LignesBalisees::Dispose(mesure, police, largeur, 0, gauche, droite))
        if (m.x < gauche || m.x + QFontMetrics(m.police).horizontalAdvance(m.texte) > std::max(gauche, largeur - droite))
            std::abort();
    if (mesure.size() < 2000) {
        QImage image(std::max(1, std::min(largeur, 600)), 30, QImage::Format_ARGB32);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, largeur, 30);
        LignesBalisees::DessineLigneBalisee(mesure, painter, police, option, 0, gauche, droite);
    }

    QString ensemble;
    for (auto const &j : LignesBalisees::Decoupe(texte))
        ensemble += j.texte;
    if (ensemble != texte)
        std::abort();

    QStringList const &style = LignesBalisees::BalisesDeStyle();
    QString const garde = LignesBalisees::GardeBalises(texte, style);
    if (LignesBalisees::GardeBalises(garde, style) != garde)
        std::abort();
    // The anagram tag is always rewritten; a "<no-b" that no ">" closes is text.
    for (auto const &j : LignesBalisees::Decoupe(LignesBalisees::ReecritBalisesProposition(texte)))
        if (j.sorte != LignesBalisees::Jeton::kTexte &&
            (j.texte.startsWith(QLatin1String("<no-b")) || j.texte.startsWith(QLatin1String("</no-b"))))
            std::abort();

    qsizetype const coupure = texte.isEmpty() ? 0 : donnees[2] % (texte.size() + 1);
    QString const surligne = LignesBalisees::SurligneForme(texte.mid(coupure), texte.left(coupure),
                                                           QStringLiteral("<span class=\"surlignement\">"),
                                                           QStringLiteral("</span>"));
    (void)surligne;
    return 0;
}
