#pragma once

// The pages the engine writes for a word of the staged modules, as a work's
// controller hands them to its view: the definitions article (or the detail
// beside it) and the synonyms article, each a complete document naming its
// sheet. Empty when the word is not in the lexicon.

#include <functional>
#include <memory>

#include <QString>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace essais_ouvrages {

// The word result of the dictionary form of that text and category token
// ("nom", "verbe", "adj"); null when the search gives none.
inline std::unique_ptr<InterfaceRovavo_MotResultat> MotReel(ContextePerso &contexte, InterfaceRovavoImpl &interface,
                                                            char16_t const *texte, eLangue langue, char const *categ)
{
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface.CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        if (mot && std::string(mot->ChaineCateg().DonneUTF8().get()) == categ)
            return mot;
    }
    return nullptr;
}

// What a converter of definitions data puts in the tree (the staged modules
// carry no senses): a sense with an example and a translation, a second sense,
// and a locution with its own sense, so that the generator writes every block
// and the lexicon's forms beside them.
inline void RemplisArbreDefinitions(XMLGenerateurDefinitionsImpl &article)
{
    XMLGenerateurDefinitionsImpl::Niveau &sens = article.AjouteDefinition();
    sens.idSens = 1;
    sens.texte = u"Un premier sens.";
    sens.exemples.push_back({{}, UniChaine(u"Un exemple."), 0});
    XMLGenerateurDefinitionsImpl::Niveau &autre = article.AjouteDefinition();
    autre.idSens = 2;
    autre.texte = u"Un second sens.";
    XMLGenerateurDefinitionsImpl::Locution &locution = article.AjouteLocution();
    locution.niveau = std::make_unique<XMLGenerateurDefinitionsImpl::Niveau>(nullptr);
    locution.niveau->titre = u"une locution";
    locution.groupesVarSyn.emplace_back();
    locution.groupesVarSyn.back().variantes.push_back({UniChaine(u"une locution"), 0, 0, false, {}, {}, {}});
    locution.niveau->AjouteSousNiveau().texte = u"Son sens.";
}

// The definitions article of the word (type tcDefinitionsDico) or one of its
// side documents (tcColonnePrecisions…), under the context's preferences as
// they stand; the tree filled first when asked.
inline QString PageDefinitionsReelle(ContextePerso &contexte, char16_t const *texte, eLangue langue, char const *categ,
                                     XMLGenerateurGenerique::eTypeContenu type = XMLGenerateurGenerique::tcDefinitionsDico,
                                     bool remplis = false)
{
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(contexte));
    if (!interface)
        return {};
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(contexte, *interface, texte, langue, categ);
    if (!mot)
        return {};
    std::unique_ptr<XMLGenerateurDefinitionsImpl> article(
        interface->DonneGenerateurDefImpl(mot.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
    if (!article)
        return {};
    if (remplis)
        RemplisArbreDefinitions(*article);
    return QString(article->DonneXMLComplet(type, {}));
}

// The synonyms article of the word, or its antonyms article.
inline QString PageSynonymesReelle(ContextePerso &contexte, char16_t const *texte, eLangue langue, char const *categ,
                                   bool antonymesVoulus = false)
{
    std::unique_ptr<InterfaceRovavoImpl> interface(InterfaceRovavoImpl::CreeInstance(contexte));
    if (!interface)
        return {};
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(contexte, *interface, texte, langue, categ);
    if (!mot)
        return {};
    XMLGenerateurSynonymesImpl *synonymes = nullptr;
    XMLGenerateurSynonymesImpl *antonymes = nullptr;
    interface->DonneGenerateurSynAntImpl(mot.get(), &synonymes, &antonymes, ParametresLien{});
    std::unique_ptr<XMLGenerateurSynonymesImpl> const s(synonymes);
    std::unique_ptr<XMLGenerateurSynonymesImpl> const a(antonymes);
    if (antonymesVoulus)
        return a ? QString(a->DonneXMLComplet(XMLGenerateurGenerique::tcAntonymes, {})) : QString();
    return s ? QString(s->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {})) : QString();
}

} // namespace essais_ouvrages
