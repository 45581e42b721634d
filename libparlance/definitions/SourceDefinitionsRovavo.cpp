/*
 * Turns the dictionary article of a search result into plain lists of senses and locutions. A word
 * result is obtained from an encoded fragment or an entry number, a definitions generator is built
 * on it with a mask for the content wanted, and each definition listed is reduced to its mark
 * groups followed by its text. Mark labels come from the module of the language concerned, through
 * one shared lookup. The forms to highlight follow a separate path, from entry numbers to word
 * results to texts sorted by length. A static object registers the factory when the library loads.
 */
#include "libparlance/definitions/SourceDefinitionsRovavo.h"

#include <climits>

#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using Generateur = XMLGenerateurDefinitionsImpl;

// What the description column needs of an article: its senses with their
// marks (0x204), or only its locutions (4).
constexpr unsigned int kMasqueSens = 0x204;
constexpr unsigned int kMasqueLocutions = 4;
// These two values go into ElementSensRA::type and tell a group of marks from the definition's
// text, so the code that reads the senses must agree with them.
constexpr int kElementMarques = 1;
constexpr int kElementDefinition = 2;
constexpr int32_t kMarqueTextuelle = 4;
constexpr eLangue kAnglais = static_cast<eLangue>(2);

} // namespace

XMLGenerateurOuvrageImpl::Marque MarquePourNo(ContextePerso const &contexte, eLangue langue, uint32_t no)
{
    XMLGenerateurOuvrageImpl::Marque marque;
    // Set before any test, so that both early exits hand back a mark that does not show.
    marque.cachee = true;
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    // The range is checked before the cast to 16 bits: 65537 would otherwise become 1 and bring
    // back the record of another mark.
    if (module == nullptr || no > 0xFFFF)
        return marque;
    module->RemplisMarque(contexte, marque, static_cast<uint16_t>(no));
    return marque;
}

std::unique_ptr<SourceDefinitionsRA> SourceDefinitionsRovavo::Cree(InterfaceRovavo *rovavo, eLangue langue)
{
    // A null rovavo takes the same exit as one of another class, since dynamic_cast gives null for
    // both.
    auto *moteur = dynamic_cast<InterfaceRovavoImpl *>(rovavo);
    if (moteur == nullptr)
        return nullptr;
    auto *propre = dynamic_cast<InterfaceRovavoImpl *>(moteur->DonneInterfaceRovavoPourLangue(langue));
    if (propre == nullptr || DonneModuleDeLangue(langue) == nullptr)
        return nullptr;
    return std::make_unique<SourceDefinitionsRovavo>(*propre, langue);
}

SensRA SourceDefinitionsRovavo::SensPourIndex(Generateur::DefinitionPourIndex const &definition,
                                              ContextePerso const &contexte, eLangue langue)
{
    SensRA sens;
    for (Generateur::FormulationPourIndex const &f : definition.formulations) {
        if (f.type != Generateur::FormulationPourIndex::kDefinition)
            continue;
        for (uint32_t const no : f.nosMarques) {
            XMLGenerateurOuvrageImpl::Marque const marque = MarquePourNo(contexte, langue, no);
            ElementSensRA groupe;
            groupe.type = kElementMarques;
            groupe.marques.push_back(static_cast<uint16_t>(no));
            // An English textual mark is kept with an empty text, and its number lets
            // DonneLibelleMarqueTextuelle supply the label later. Any other mark without a label
            // is dropped by the test below.
            bool const lueParNumero = langue == kAnglais && marque.type == kMarqueTextuelle;
            if (!lueParNumero)
                groupe.texte = marque.Longue();
            if (!groupe.texte.EstVide() || lueParNumero)
                sens.push_back(std::move(groupe));
        }
        ElementSensRA texte;
        texte.type = kElementDefinition;
        texte.texte = f.texte;
        sens.push_back(std::move(texte));
        // Only the first wording of the definition type is read. When there is none, the sense
        // returned is empty.
        break;
    }
    return sens;
}

// Keeps a reference and takes no ownership, so the interface must outlive this object.
SourceDefinitionsRovavo::SourceDefinitionsRovavo(InterfaceRovavoImpl &interface, eLangue langue)
    : interface(interface), langue(langue)
{
}

InterfaceRovavo_MotResultat *SourceDefinitionsRovavo::MotPourNo(unsigned int noMot, eLangue langueMot, bool drapeau1,
                                                                bool drapeau2)
{
    // The lexicon takes a signed number: 3000000000 would turn negative in the cast. Zero names no
    // entry.
    if (noMot == 0 || noMot > static_cast<unsigned int>(INT_MAX))
        return nullptr;
    return interface.DonneMotResultatPourNoMot(static_cast<int>(noMot), langueMot, drapeau1, drapeau2);
}

// Adds to both lists without clearing them. A null sens skips the definitions, and true means that
// the article could be read, even if it held nothing.
bool SourceDefinitionsRovavo::LisArticle(InterfaceRovavo_MotResultat const &mot, unsigned int masque,
                                         std::list<SensRA> *sens, std::list<LocutionRA> &locutions)
{
    std::unique_ptr<XMLGenerateurDefinitions> generateur(
        interface.DonneGenerateurDef(&mot, false, true, PreferencesOuvrage(), PreferencesDefinition(masque)));
    // The lists of definitions and locutions are asked of the concrete class, so a null generator
    // and one of another class both end here.
    auto *impl = dynamic_cast<Generateur *>(generateur.get());
    if (impl == nullptr)
        return false;
    ContextePerso const &contexte = interface.DonneContextePerso();
    if (sens != nullptr) {
        std::list<Generateur::DefinitionPourIndex> definitions;
        impl->DonneListeDefinitions(definitions);
        // One sense is added per definition, in the generator's order, even when SensPourIndex
        // finds no text for it.
        for (auto const &d : definitions)
            sens->push_back(SensPourIndex(d, contexte, langue));
    }
    std::list<Generateur::LocutionPourIndex> lues;
    impl->DonneListeLocutionsEtProverbes(lues);
    for (auto const &l : lues) {
        LocutionRA locution;
        locution.formes = l.formes;
        for (auto const &d : l.definitions)
            locution.sens.push_back(SensPourIndex(d, contexte, langue));
        locutions.push_back(std::move(locution));
    }
    return true;
}

nbk::ChaineN SourceDefinitionsRovavo::DonneResume(MotRechercheAvanceeImpl const &mot, int type)
{
    // The word's own summary, as its history asks for it.
    return mot.DonneResumeMot(interface.DonneContextePerso(), &interface, type);
}

bool SourceDefinitionsRovavo::DonneArticle(MotRechercheAvanceeImpl const &mot, unsigned int noMot,
                                           std::list<SensRA> &sens, std::list<LocutionRA> &locutions)
{
    IdentificateurMotUniversel const id = mot.DonneIdentificateurMot(mot.FormeSansAffixe(), true);
    std::unique_ptr<InterfaceRovavo_MotResultat> r(
        interface.MotResultatAvecFragmentEncoday(id.FragmentEncoday(), nullptr, true, false));
    // An expression's identifier may name no entry of its own: its host's
    // article holds it.
    if ((!r || r->NoMot() == 0) && mot.noMotHote != 0)
        r.reset(MotPourNo(noMot, mot.Langue(), true, true));
    // Only a missing result stops here; one numbered 0 for a word without a host is still read.
    if (!r)
        return false;
    return LisArticle(*r, kMasqueSens, &sens, locutions);
}

bool SourceDefinitionsRovavo::DonneLocutions(unsigned int noMot, std::list<LocutionRA> &locutions)
{
    // The lookup uses the source's own language, whereas DonneArticle takes that of the word it is
    // given.
    std::unique_ptr<InterfaceRovavo_MotResultat> r(MotPourNo(noMot, langue, true, false));
    if (!r)
        return false;
    return LisArticle(*r, kMasqueLocutions, nullptr, locutions);
}

bool SourceDefinitionsRovavo::DonneLibelleMarqueTextuelle(eLangue langueMot, uint16_t noMarque, UniChaine &libelle)
{
    XMLGenerateurOuvrageImpl::Marque const marque =
        MarquePourNo(interface.DonneContextePerso(), langueMot, noMarque);
    // A number unknown to the module fails this test, and libelle is then left as the caller
    // passed it.
    if (marque.type != kMarqueTextuelle || marque.Longue().EstVide())
        return false;
    libelle = marque.Longue();
    return true;
}

std::list<UniChaine> SourceDefinitionsRovavo::DonneFormesASurligner(nbk::ListeT<unsigned int> const &nosMots,
                                                                   eLangue langueMots)
{
    // Two lists for the same results: gardes owns them, mots lends them as plain pointers to the
    // search below. gardes must therefore live until that search is over.
    std::list<std::unique_ptr<InterfaceRovavo_MotResultat>> gardes;
    std::list<InterfaceRovavo_MotResultat *> mots;
    for (unsigned int const no : nosMots) {
        // Numbers without a word result are passed over, so mots may be shorter than nosMots.
        if (InterfaceRovavo_MotResultat *m = MotPourNo(no, langueMots, false, true)) {
            gardes.emplace_back(m);
            mots.push_back(m);
        }
    }
    XMLGenerateurOuvrageImpl::ListeTextesASurligner textes;
    XMLGenerateurOuvrageImpl::TrouveVedettesASurligner(&interface, mots, textes,
                                                       XMLGenerateurOuvrageImpl::kSurlignementMarque);
    std::list<UniChaine> formes;
    for (auto const &[type, texte] : textes)
        formes.push_back(texte);
    // The longest first, so that a form inside a longer one does not take its place.
    formes.sort([](UniChaine const &a, UniChaine const &b) { return a.Longueur() > b.Longueur(); });
    return formes;
}

namespace {

// Installed when the library loads: the word results find their articles
// through it without naming this layer.
struct InstallationSource {
    InstallationSource() { MetsFabriqueSourceDefinitionsRA(&SourceDefinitionsRovavo::Cree); }
} const installationSource;

} // namespace
