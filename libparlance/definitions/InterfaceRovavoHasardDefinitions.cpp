// Random locutions and proverbs: drawn from the definitions article of a drawn
// entry, and the checks that an entry's article has enough to be drawn. They
// read the article through its definitions generator, so they sit with it.

#include <memory>
#include <set>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/InfoFormeDico.h"

// ---- Locutions and proverbs from the definitions article of the drawn entry ----

namespace {

using DefinitionPourIndex = XMLGenerateurDefinitionsImpl::DefinitionPourIndex;
using LocutionPourIndex = XMLGenerateurDefinitionsImpl::LocutionPourIndex;

// The items of a definition: a formulation (a written form of a locution)
// and the definition text.
constexpr int32_t kElementForme = XMLGenerateurDefinitionsImpl::FormulationPourIndex::kFormulation;
constexpr int32_t kElementDefinition = XMLGenerateurDefinitionsImpl::FormulationPourIndex::kDefinition;

using GenerateurDef = std::unique_ptr<XMLGenerateurDefinitionsImpl>;
using MotTire = std::unique_ptr<InterfaceRovavo_MotResultat>;

// The text of the first definition item, in article order; null when no item
// is one.
UniChaine const *PremiereDefinition(std::list<DefinitionPourIndex> const &definitions)
{
    for (DefinitionPourIndex const &d : definitions)
        if (UniChaine const *texte = d.TexteDefinition())
            return texte;
    return nullptr;
}

// A null generator yields an empty list, so both drawing methods go on without a test of their own
// and simply find no definition.
std::list<DefinitionPourIndex> Definitions(XMLGenerateurDefinitionsImpl *generateur)
{
    std::list<DefinitionPourIndex> definitions;
    if (generateur)
        generateur->DonneListeDefinitions(definitions);
    return definitions;
}

} // namespace

// Draws a word of the locutions category and copies the first definition of its article into
// texteLocution. Both outputs are reset before the draw, so a draw that gives nothing leaves a
// null word and an empty text. motPige may be null when only the text is wanted.
void InterfaceRovavoImpl::DonneLocutionAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &texteLocution,
                                                OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    if (motPige)
        *motPige = nullptr;
    texteLocution.Vide();
    InterfaceRovavo_MotResultat *brut = nullptr;
    DonneMotPourCategorieAuHasard(kPigeLocutions, &brut, options, masqueLangues);
    MotTire tire(brut);
    if (!tire)
        return;
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(tire.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
    // Kept in a named local because PremiereDefinition returns a pointer obtained from one of its
    // items; the text is copied out while the list still lives.
    std::list<DefinitionPourIndex> const definitions = Definitions(generateur.get());
    if (UniChaine const *texte = PremiereDefinition(definitions))
        texteLocution = *texte;
    // Ownership passes to the caller here, even when no definition was found and the text is
    // empty. Without motPige the drawn word is deleted on return.
    if (motPige)
        *motPige = tire.release();
}

// Draws an entry of the proverbs category and gives its proverb twice: plain in texteProverbe,
// punctuated and highlighted in proverbeMarque. The word handed back through motPige is not the
// drawn entry but the word linked to it, so it can be null although a proverb was found.
void InterfaceRovavoImpl::DonneMotAvecUnProverbeAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                         UniChaine &proverbeMarque, UniChaine &texteProverbe,
                                                         UniChaine &explication,
                                                         OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    if (motPige)
        *motPige = nullptr;
    InterfaceRovavo_MotResultat *brut = nullptr;
    DonneMotPourCategorieAuHasard(kPigeProverbes, &brut, options, masqueLangues);
    // Const, so it cannot be released: the entry serves this call only and is deleted at its end.
    MotTire const entree(brut);
    if (!entree)
        return;
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(entree.get(), false, false, PreferencesOuvrage(), PreferencesDefinition()));
    std::list<DefinitionPourIndex> const definitions = Definitions(generateur.get());

    UniChaine const proverbe = entree->ChaineMotSelonReglages(DonneContextePerso());
    texteProverbe = proverbe;
    // The full stop goes on a copy, so texteProverbe stays as the entry gives it: "Qui dort dîne"
    // is marked as "Qui dort dîne." while a proverb already ending in punctuation gets nothing
    // more. The empty test must come first, since back() needs at least one character.
    UniChaine marque = proverbe;
    if (!marque.EstVide() && !UniCaractere::EstPonctuation(marque.Texte().back()))
        marque += UniChaine(u".");

    // Several proverbs written as one ("/") have no single explanation.
    if (!marque.Contient(UniChaine(u"/")))
        for (DefinitionPourIndex const &d : definitions)
            for (auto const &e : d.formulations) {
                // The break leaves the inner loop only, but this test stops each later definition
                // at its first item too, so the first non-empty definition text is the one kept.
                if (!explication.EstVide())
                    break;
                if (e.type == kElementDefinition)
                    explication = e.texte;
            }

    // The linked word is looked up only when the caller asks for a word. It stays null when the
    // entry is not a MotResultatImpl, is not available for this use, has no form information, or
    // has 0 as its linked number.
    MotTire motDuProverbe;
    if (motPige) {
        auto const *impl = dynamic_cast<MotResultatImpl const *>(entree.get());
        std::shared_ptr<rdico::InfoFormeDico> const forme = entree->InfoFormeDico();
        if (impl && impl->EstLocutionDisponiblePourPourLesCombis() && forme)
            if (unsigned const noLie = forme->DonneNoMotLie())
                motDuProverbe.reset(
                    DonneMotResultatPourNoMot(static_cast<int>(noLie), entree->DonneLangue(), false, true));
    }

    std::list<InterfaceRovavo_MotResultat *> aSurligner;
    if (motDuProverbe)
        aSurligner.push_back(motDuProverbe.get());
    XMLGenerateurOuvrageImpl::ListeTextesASurligner textes;
    XMLGenerateurOuvrageImpl::TrouveVedettesASurligner(this, aSurligner, textes,
                                                       XMLGenerateurOuvrageImpl::kSurlignementMarque);
    std::set<XMLGenerateurOuvrageImpl::PositionSurlignement> positions;
    // The positions are found in marque with its full stop already added, and applied to that same
    // string; changing marque between the two calls would shift the highlighting.
    XMLGenerateurOuvrageImpl::TrouveIntervalleSurligneVedetteAvecListeChaine(marque, textes, positions, true);
    XMLGenerateurOuvrageImpl::SurligneVedetteAvecListePositionSurlignement(marque, positions, proverbeMarque, nullptr,
                                                                           nullptr);
    if (motPige)
        *motPige = motDuProverbe.release();
}

// Tells whether a word's article holds enough definition text for a random draw. The checks run
// from cheap to costly, and rapide stops after the word count, so a word accepted in rapid mode
// can still be refused by the full check.
bool InterfaceRovavoImpl::MotAAssezDeDefinitionPourHasard(InterfaceRovavo_MotResultat *motCandidat,
                                                          OptionsMotUneCategorie const &options, bool rapide)
{
    if (!motCandidat)
        return false;
    auto const *impl = dynamic_cast<MotResultatImpl const *>(motCandidat);
    bool const coquille = impl && impl->EstEntreeCoquille();
    if (!options.drapeau2 && coquille)
        return false;
    PreferencesOuvrage prefsOuvrage;
    prefsOuvrage.Ajoute(PreferencesOuvrage::kContenuFiltre);
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(motCandidat, false, false, prefsOuvrage, PreferencesDefinition()));
    if (!generateur)
        return false;
    // Must be set before DonneXMLPartiel, as must the words to hide: the counts read further down
    // come from that generation.
    generateur->CompteMots = true;
    if (!rapide) {
        // The family's words would give the word away as the headword would.
        std::list<InterfaceRovavo_ListeMotsFamille> familles;
        int32_t compte1 = 0;
        int32_t compte2 = 0;
        DonneFamillesMot(motCandidat, true, &familles, &compte1, &compte2, 0);
        std::list<InterfaceRovavo_MotResultat *> aCacher;
        for (InterfaceRovavo_ListeMotsFamille const &famille : familles)
            aCacher.insert(aCacher.end(), famille.mots.begin(), famille.mots.end());
        generateur->MetsVedettesACacher(this, aCacher);
    }
    generateur->DonneXMLPartiel(coquille ? XMLGenerateurGenerique::tcDefinitionsDecouverte
                                         : XMLGenerateurGenerique::tcDefinitionsSecondaires);
    if (motCandidat->EstCensurable())
        return false;
    // Starred words do not count towards the minimum of eight: 10 words with 3 starred leave 7 and
    // are refused, 11 with 3 starred leave 8 and pass.
    if (generateur->DonneNbMots() - generateur->DonneNbMotEtoile() < 8)
        return false;
    if (rapide)
        return true;
    // A shell entry gets a first chance with the argument true, which also spares it the exclusion
    // test. If that fails, it goes through the same two tests as an ordinary entry.
    if (coquille && generateur->AAssezDefsPertinentesPourDecouvertes(true))
        return true;
    if (generateur->EstExcluDuHasard())
        return false;
    return generateur->AAssezDefsPertinentesPourDecouvertes(false);
}

// Looks through the article's locutions and proverbs for texteProverbe and gives the first
// definition of the one that matches. On false, definitionProverbe is left untouched.
bool InterfaceRovavoImpl::DonneDefinitionPourProverbe(InterfaceRovavo_MotResultat *motEntree,
                                                      UniChaine const &texteProverbe, UniChaine &definitionProverbe)
{
    GenerateurDef const generateur(
        DonneGenerateurDefImpl(motEntree, false, false, PreferencesOuvrage(), PreferencesDefinition()));
    if (!generateur)
        return false;
    std::list<LocutionPourIndex> locutions;
    generateur->DonneListeLocutionsEtProverbes(locutions);
    UniChaine sansPoint = texteProverbe;
    if (sansPoint.Texte().ends_with(u'.'))
        sansPoint = UniChaine(std::u16string_view(sansPoint.Texte()).substr(0, sansPoint.Texte().size() - 1));
    // Both spellings are accepted, so a proverb given as "Qui dort dîne." also matches an article
    // form without the full stop.
    auto estLeProverbe = [&](UniChaine const &texte) { return texte == texteProverbe || texte == sansPoint; };

    for (LocutionPourIndex const &locution : locutions) {
        // The locution's own forms count only if its first definition has items; the loop below
        // can still find a match among the formulations of any of its definitions.
        bool correspond = !locution.definitions.empty() && !locution.definitions.front().formulations.empty() &&
                          std::any_of(locution.formes.begin(), locution.formes.end(), estLeProverbe);
        for (DefinitionPourIndex const &d : locution.definitions)
            for (auto const &e : d.formulations)
                correspond = correspond || (e.type == kElementForme && estLeProverbe(e.texte));
        if (!correspond)
            continue;
        // A match without definition text does not end the search: a later locution with the same
        // form may have one.
        if (UniChaine const *definition = PremiereDefinition(locution.definitions)) {
            definitionProverbe = *definition;
            return true;
        }
    }
    return false;
}
