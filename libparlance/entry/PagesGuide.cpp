/*
 * Builds the see-also XML of a guide article and holds the page a guide converter currently works
 * on. The converter owns that page through a unique_ptr, so a move hands it over, while the
 * context, language, last article number and search are merely copied. MetsGenerateur installs a
 * page and remembers its article number.
 */
#include "libparlance/entry/PagesGuide.h"

#include <utility>

XMLGenerateurGuideImpl::XMLGenerateurGuideImpl(ContextePerso &contexte, eLangue langue, int32_t noArticle,
                                               UniChaine nomFichier, UniChaine contenu)
    : XMLGenerateurOuvrageImpl(contexte), langue(langue), noArticle(noArticle), nomFichier(std::move(nomFichier)),
      contenu(std::move(contenu))
{
    PreteMotHomographe().MetsLangue(langue);
}

XMLGenerateurGuideImpl::~XMLGenerateurGuideImpl() = default;

UniChaine XMLGenerateurGuideImpl::GenereXMLVoirAussi() const
{
    // No links gives an empty string rather than an empty voir_aussi element.
    if (liens.empty())
        return UniChaine();
    UniChaine xml(u"<voir_aussi>");
    for (LienVoirAussi const &lien : liens) {
        xml += UniChaine(u"<lien_article r=\"") + EchappeTexteExterne(lien.reference) + UniChaine(u"\">");
        xml += EchappeChaineBrute(lien.texte, false, false, false);
        xml += UniChaine(u"</lien_article>");
    }
    xml += UniChaine(u"</voir_aussi>");
    return xml;
}

XMLConvertisseurGuide::XMLConvertisseurGuide(ContextePerso &contexte, eLangue langue,
                                             RechercheGuidesPropositions *recherche)
    : contexte(&contexte), langue(langue), recherche(recherche)
{
}

XMLConvertisseurGuide::XMLConvertisseurGuide(XMLConvertisseurGuide &&autre) noexcept
    : contexte(autre.contexte), langue(autre.langue), dernierArticle(autre.dernierArticle),
      recherche(autre.recherche), generateur(std::move(autre.generateur))
{
}

XMLConvertisseurGuide &XMLConvertisseurGuide::operator=(XMLConvertisseurGuide &&autre) noexcept
{
    if (this != &autre) {
        // The old page goes before the fields change; without the self-assignment test this would
        // destroy the object's own page.
        generateur.reset();
        contexte = autre.contexte;
        langue = autre.langue;
        dernierArticle = autre.dernierArticle;
        recherche = autre.recherche;
        generateur = std::move(autre.generateur);
    }
    return *this;
}

XMLConvertisseurGuide::~XMLConvertisseurGuide() = default;

void XMLConvertisseurGuide::MetsGenerateur(std::unique_ptr<XMLGenerateurGuideImpl> nouveau)
{
    // Read before the move empties nouveau. A null page clears the generator but leaves the last
    // article number as it was.
    if (nouveau)
        dernierArticle = nouveau->NoArticle();
    generateur = std::move(nouveau);
}

namespace indexdefloc {

IIndexDefinitionsLocutions::~IIndexDefinitionsLocutions() = default;

} // namespace indexdefloc
