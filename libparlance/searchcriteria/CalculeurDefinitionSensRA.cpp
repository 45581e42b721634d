/*
 * Works out the definition text of a result word from the senses that a dictionary source
 * supplies. The source comes from a factory that must be installed first; until then
 * CreeSourceDefinitionsRA returns null. For a word, the calculator either takes the summary of the
 * entry or walks its senses, gathering marks until it meets a definition, which it highlights and
 * puts after those marks. A word that belongs to an expression is looked up through its host's
 * article, where a running form number leads to the right locution.
 */
#include "libparlance/searchcriteria/CalculeurDefinitionSensRA.h"

#include <atomic>
#include <set>

#include "libparlance/constants/ValeursVidesRechercheAvancee.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/types/SurlignageTexte.h"

namespace {

// The summary kind that stands for a whole entry in the description column.
constexpr int kResumeEntree = 13;
constexpr int kElementMarques = 1;
constexpr int kElementDefinition = 2;
constexpr eLangue kAnglais = static_cast<eLangue>(2);

nbk::ChaineN EnChaineN(UniChaine const &texte)
{
    return nbk::ChaineN(std::u16string_view(texte.Texte()));
}

// The senses of the locution that holds written form number noForme, counting
// the forms across the locutions in order; none when no form has that number.
std::list<SensRA> SensDeLaLocution(std::list<LocutionRA> const &locutions, unsigned int noForme)
{
    // The count runs on from one locution to the next: with two forms in each, number 3 is the
    // second form of the second locution. The senses are returned by value, so they outlive the
    // caller's list.
    unsigned int compte = 0;
    for (auto const &locution : locutions)
        for (std::size_t i = 0; i < locution.formes.size(); ++i, ++compte)
            if (compte == noForme)
                return locution.sens;
    return {};
}

// Installed once when the library loads, read by every search thread.
std::atomic<FabriqueSourceDefinitionsRA> fabriqueSource{nullptr};

} // namespace

SourceDefinitionsRA::~SourceDefinitionsRA() = default;

// The release store pairs with the acquire load in CreeSourceDefinitionsRA: a thread that sees the
// pointer also sees what was written before it was installed.
void MetsFabriqueSourceDefinitionsRA(FabriqueSourceDefinitionsRA fabrique)
{
    fabriqueSource.store(fabrique, std::memory_order_release);
}

std::unique_ptr<SourceDefinitionsRA> CreeSourceDefinitionsRA(InterfaceRovavo *rovavo, eLangue langue)
{
    // Read once into a local, so the pointer tested for null is the one that gets called.
    FabriqueSourceDefinitionsRA const fabrique = fabriqueSource.load(std::memory_order_acquire);
    if (rovavo == nullptr || fabrique == nullptr)
        return nullptr;
    return fabrique(rovavo, langue);
}

UniChaine ConcateneMarques(std::list<UniChaine> const &marques, eLangue langue)
{
    UniChaine r;
    std::size_t i = 0;
    std::size_t const n = marques.size();
    for (auto const &marque : marques) {
        // The last mark has its own separator. With three marks, i = 1 gives 2 < 3 and the
        // ordinary one, i = 2 gives 3 < 3 and the final one. Two marks use only the final one, and
        // a single mark uses none.
        if (i > 0)
            r += i + 1 < n ? SeparateurEtiquettes(langue) : SeparateurDerniereEtiquette(langue);
        r += kDebutEtiquetteSens;
        r += marque;
        r += kFinEtiquetteSens;
        ++i;
    }
    return r;
}

UniChaine CalculeurDefinitionSensRechercheAvancee::DonneDefinition(eLangue langue,
                                                                   std::span<UniChaine const> etiquettes,
                                                                   UniChaine const &definition)
{
    // Without labels the definition comes back unchanged, with no separator in front.
    if (etiquettes.empty())
        return definition;
    UniChaine r = ConcateneMarques(std::list<UniChaine>(etiquettes.begin(), etiquettes.end()), langue);
    r += SeparateurEtiquettesDefinition(langue);
    r += definition;
    return r;
}

CalculeurDefinitionSensRechercheAvancee *CalculeurDefinitionSensRechercheAvancee::Partagee()
{
    // Built on the first call, which the language makes thread-safe, and owned by this function:
    // callers must not delete it.
    static CalculeurDefinitionSensRechercheAvancee partagee;
    return &partagee;
}

std::list<SensRA> CalculeurDefinitionSensRechercheAvancee::DonneListeDefinition(SourceDefinitionsRA &source,
                                                                                 MotRechercheAvanceeImpl const &mot) const
{
    // Both conditions are needed: the host number says which article to open and the expression
    // index which form to find in it. Otherwise the word's own article and its direct senses are
    // used.
    bool const expression =
        mot.noMotHote != 0 && mot.indexExpression != MotRechercheAvanceeImpl::kSansExpression;
    std::list<SensRA> sens;
    std::list<LocutionRA> locutions;
    if (!source.DonneArticle(mot, expression ? mot.noMotHote : mot.noMot, sens, locutions))
        return {};
    if (expression)
        return SensDeLaLocution(locutions, mot.indexExpression);
    return sens;
}

nbk::ChaineN CalculeurDefinitionSensRechercheAvancee::TrouveSurlignements(SourceDefinitionsRA &source,
                                                                         UniChaine const &texte,
                                                                         MotRechercheAvanceeImpl const &mot) const
{
    nbk::ListeT<unsigned int> const &nos = mot.NosMotsSurligner();
    // With no words to highlight, the source is not asked for forms and the text is returned as it
    // is.
    if (nos.size() == 0)
        return EnChaineN(texte);
    surlignage::ListeTextesASurligner textes;
    for (auto const &forme : source.DonneFormesASurligner(nos, mot.Langue()))
        textes.emplace_back(surlignage::kSurlignementMarque, forme);
    // All the positions are found on the untouched text before the marking is written to a
    // separate output, so they keep matching the text they refer to.
    std::set<surlignage::PositionSurlignement> positions;
    surlignage::TrouveIntervalleSurligneVedetteAvecListeChaine(texte, textes, positions, true);
    UniChaine sortie;
    surlignage::SurligneVedetteAvecListePositionSurlignement(texte, positions, sortie, nullptr,
                                                                           nullptr);
    return EnChaineN(sortie);
}

nbk::ChaineN CalculeurDefinitionSensRechercheAvancee::DonneDefinition(SourceDefinitionsRA &source,
                                                                     MotRechercheAvanceeImpl const &mot) const
{
    // With neither a chosen sense nor a host word, the entry's summary is the answer and no sense
    // is read.
    if (mot.noSens == MotRechercheAvanceeImpl::kSansSens && mot.noMotHote == 0)
        return source.DonneResume(mot, kResumeEntree);
    eLangue const langue = mot.Langue();
    unsigned int noSens = 0;
    for (SensRA const &sens : DonneListeDefinition(source, mot)) {
        bool const considere = mot.noSens == MotRechercheAvanceeImpl::kSansSens || mot.noSens == noSens;
        // Counted before the skip so that each sense keeps its rank from 0: a word with noSens 2
        // takes the third one.
        ++noSens;
        if (!considere)
            continue;
        // Declared inside the loop, so the marks of a sense without a definition do not spill over
        // to the next.
        std::list<UniChaine> marques;
        for (ElementSensRA const &element : sens) {
            if (element.type == kElementMarques) {
                // English groups name their textual marks before their own label.
                if (langue == kAnglais)
                    for (uint16_t no : element.marques) {
                        // A mark for which the source has no label is left out.
                        UniChaine libelle;
                        if (source.DonneLibelleMarqueTextuelle(langue, no, libelle))
                            marques.push_back(libelle);
                    }
                // A group with no label of its own gives only its textual marks.
                if (!element.texte.EstVide())
                    marques.push_back(element.texte);
            } else if (element.type == kElementDefinition) {
                // The first definition met ends the search, and any marks placed after it in the
                // sense are not used. A sense without one lets the loop go on to the next sense
                // considered.
                nbk::ChaineN const h = TrouveSurlignements(source, element.texte, mot);
                if (marques.empty())
                    return h;
                UniChaine r = ConcateneMarques(marques, langue);
                r += SeparateurEtiquettesDefinition(langue);
                r += UniChaine(h);
                return EnChaineN(r);
            }
        }
    }
    return {};
}

// This form answers from a word and form number alone: it takes the first element of the first
// sense that is not empty, whatever its type, without marks or highlighting. An unknown form
// number gives an empty text.
nbk::ChaineN CalculeurDefinitionSensRechercheAvancee::DonneDefinition(SourceDefinitionsRA &source, unsigned int noMot,
                                                                     unsigned short noForme) const
{
    std::list<LocutionRA> locutions;
    if (!source.DonneLocutions(noMot, locutions))
        return {};
    for (SensRA const &sens : SensDeLaLocution(locutions, noForme))
        if (!sens.empty())
            return EnChaineN(sens.front().texte);
    return {};
}
