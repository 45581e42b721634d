#include "libparlance/models/oSTstream.h"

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
