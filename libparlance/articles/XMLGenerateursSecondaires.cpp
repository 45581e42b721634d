#include "libparlance/articles/XMLGenerateursSecondaires.h"

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/constants/VocabulaireOuvrages.h"

XMLGenerateurCitations::~XMLGenerateurCitations() = default;
XMLGenerateurChampLexical::~XMLGenerateurChampLexical() = default;
XMLGenerateurConjugaisons::~XMLGenerateurConjugaisons() = default;

XMLGenerateurCitationsImpl::XMLGenerateurCitationsImpl(ContextePerso &contexte)
    : XMLGenerateurOuvrageImpl(contexte, UniChaine())
{
}

XMLGenerateurCitationsImpl::~XMLGenerateurCitationsImpl()
{
    for (CitationAffichee *citation : citations)
        delete citation;
}

void XMLGenerateurCitationsImpl::AjouteCitation(std::unique_ptr<CitationAffichee> citation)
{
    citations.push_back(citation.get());
    citation.release();
}

UniChaine XMLGenerateurCitationsImpl::GenereXMLSource(bool web, UniChaine const &url, UniChaine const &titre,
                                                      UniChaine const &auteur)
{
    using namespace xmlouv;
    UniChaine const adresse = XMLGenerateurOuvrageImpl::EchappeTexteExterne(url);
    UniChaine xml;
    xml.Format(kDebutSource, web ? &kTypeSourceWeb : &kTypeSourceLitteraire, &adresse);
    if (!web) {
        if (!titre.EstVide())
            xml += kDebutTitre + titre + kFinTitre;
        if (!auteur.EstVide())
            xml += kDebutAuteur + auteur + kFinAuteur;
    }
    xml += kFinSource;
    return xml;
}

UniChaine XMLGenerateurChampLexicalImpl::GenereXMLResultat(bool vide, UniChaine const &etiquette,
                                                           UniChaine const &fragment, UniChaine const &idMot,
                                                           UniChaine const &idMotFlexion, double score)
{
    UniChaine const espace(u" ");
    UniChaine const e = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(etiquette);
    UniChaine const f = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(fragment);
    UniChaine const m = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(idMot);
    UniChaine const mf = vide ? espace : XMLGenerateurOuvrageImpl::EchappeTexteExterne(idMotFlexion);
    UniChaine xml;
    xml.Format(xmlouv::kResultat, &e, &f, &m, &mf, vide ? 0.0 : score);
    return xml;
}

UniChaine XMLGenerateurCitationsImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"citation");
}
