#include "libparlance/models/oSTstream.h"

#include <algorithm>
#include <string>

constinit nbk::ChaineN const kChBalisePourNoteSlmt(u"<pour_notes_slmt/>", TagStatique{});

// Static storage over the literal: nothing is built at load.
#define Texte(t) nbk::ChaineN(t, TagStatique{})

constinit oSTstream::typInfoBalise const oSTstream::gInfosBalises[kNbInfosBalises] = {
    {kGras, Texte(u"<b>"), Texte(u"</b>")},
    {kSouligne, Texte(u"<u>"), Texte(u"</u>")},
    {kItalique, Texte(u"<i>"), Texte(u"</i>")},
    {kContenuExemple, Texte(u"<contenu-ex>"), Texte(u"</contenu-ex>")},
    {kIndice, Texte(u"<sub>"), Texte(u"</sub>")},
    {kExposant, Texte(u"<sup>"), Texte(u"</sup>")},
    {kArticleLien, Texte(u"<article_lien>"), Texte(u"</article_lien>")},
    {kArticle, Texte(u"<article>"), Texte(u"</article>")},
    {kArticleAttention, Texte(u"<article type=\"attention\">"), Texte(u"</article>")},
    {kEtiquetteAttention, Texte(u"<etiquette type=\"attention\">"), Texte(u"</etiquette>")},
    {kEtiquetteTitreRemarque, Texte(u"<etiquette type=\"titre_remarque\">"), Texte(u"</etiquette>")},
    {kVoirGuide, Texte(u" <voir_guide>"), Texte(u"</voir_guide>")},
    // The same text as kChBalisePourNoteSlmt.
    {kPourNotesSlmt, Texte(u"<pour_notes_slmt/>"), Texte(u"")},
    {kLienConjugaisonFocus, Texte(u"<lien_conjugaison_focus/>"), Texte(u"")},
    {kSorte13, Texte(u""), Texte(u"")},
    {kSorte14, Texte(u""), Texte(u"")},
};

#undef Texte

oSTstream::typInfoBalise const &oSTstream::InfoBalisePourType(eSorteBalise sorte)
{
    for (typInfoBalise const &info : gInfosBalises)
        if (info.sorte == sorte)
            return info;
    return gInfosBalises[0];
}

namespace {

constexpr int32_t kSorteEtat = 9; // the kind of the code letter 'J'

} // namespace

oSTstream::oSTstream(oSTstream const &autre) : typePref(autre.typePref), etat(autre.etat), texte(autre.texte)
{
    CopieMarques(autre);
}

oSTstream &oSTstream::operator=(oSTstream const &autre)
{
    typePref = autre.typePref;
    etat = autre.etat;
    texte = autre.texte;
    if (this != &autre) {
        VideMarques();
        CopieMarques(autre);
    }
    return *this;
}

oSTstream::~oSTstream()
{
    VideMarques();
}

void oSTstream::VideMarques()
{
    // One by one, so that a long list does not recurse through its destructors.
    while (premiere)
        premiere = std::move(premiere->suivant);
    derniere = nullptr;
    nbMarques = 0;
}

void oSTstream::CopieMarques(oSTstream const &autre)
{
    autre.PourChaqueMarque([this](MarqueBalise const &marque) { AjouteMarque(marque); });
}

void oSTstream::AjouteMarque(MarqueBalise marque)
{
    auto noeud = std::make_unique<Noeud>();
    noeud->marque = std::move(marque);
    Noeud *const brut = noeud.get();
    if (derniere)
        derniere->suivant = std::move(noeud);
    else
        premiere = std::move(noeud);
    derniere = brut;
    ++nbMarques;
}

oSTstream &oSTstream::operator<<(nbk::ChaineN const &entree)
{
    std::size_t const n = entree.Longueur();
    for (std::size_t i = 0; i < n; ++i) {
        char16_t const c = entree[i];
        if (c != kCarBalise) {
            LectureCarDefaut(c);
            continue;
        }
        if (i + 1 >= n)
            break; // a tag character that ends the text is dropped
        char16_t const code = entree[++i];
        if (code >= u'A' && code < u'A' + kNbInfosBalises)
            LectureDebutGeneral(static_cast<eSorteBalise>(code - u'A'));
        else if (code >= u'a' && code < u'a' + kNbInfosBalises)
            LectureFinGeneral(static_cast<eSorteBalise>(code - u'a'), 0);
        else
            LectureCarDefaut(code);
    }
    return *this;
}

void oSTstream::LectureCarDefaut(char16_t c)
{
    texte += nbk::ChaineN(c);
}

void oSTstream::LectureDebutGeneral(eSorteBalise sorte)
{
    if (sorte == kSorteEtat)
        etat = 1;
    AjouteMarque({sorte, 1, InfoBalisePourType(sorte).ouverture, texte.Longueur()});
}

void oSTstream::LectureFinGeneral(eSorteBalise sorte, uint64_t decalage)
{
    if (sorte == kSorteEtat)
        etat = -1;
    AjouteMarque({sorte, 0, InfoBalisePourType(sorte).fermeture, texte.Longueur() + decalage});
}

void oSTstream::LectureChainePourZoneNotes(nbk::ChaineN const &chaine)
{
    texte += chaine;
}

void oSTstream::LectureChaineConjugaison(nbk::ChaineN const &chaine)
{
    texte += chaine;
}

nbk::ChaineN oSTstream::DonneChaineHTML(ContextePerso const &, eLangue) const
{
    std::u16string html;
    std::u16string_view const plain = texte.Prete();
    std::size_t ecrit = 0;
    auto copieJusqua = [&](std::size_t fin) {
        fin = std::min(fin, plain.size());
        for (; ecrit < fin; ++ecrit) {
            switch (char16_t const c = plain[ecrit]) {
            case u'&':
                html += u"&amp;";
                break;
            case u'<':
                html += u"&lt;";
                break;
            case u'>':
                html += u"&gt;";
                break;
            default:
                html += c;
            }
        }
    };
    PourChaqueMarque([&](MarqueBalise const &marque) {
        copieJusqua(marque.position);
        html += marque.balise.Prete();
    });
    copieJusqua(plain.size());
    return nbk::ChaineN(html);
}
