#pragma once

// An in-memory incremental text for the groupings' tests: sentences ranked by the
// test, each with a scripted analysis (words as display units of one token, the
// repetition triggers, the heaviness detections and a word count), a zone, the
// container's flags and a personal context whose repetition settings the test
// sets. Events of a grouping are recorded as short strings, "C3{0.1,2.0}" being a
// creation for group 3 holding token 1 of the sentence of rank 0 and token 0 of
// the sentence of rank 2 (S a suppression, M a modification).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/RegroupementsGeneriques.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace regroupementstexte {

using namespace correcteur::incremental;

// The repetition settings, set by the test.
class ReglagesRepetitions : public fixture::ReglagesLingTest {
public:
    int RepetitionsEmpan() const override { return empan; }
    bool RepetitionsFiltreIntelligent() const override { return filtreIntelligent; }

    int empan = 0;
    bool filtreIntelligent = false;
};

// A heaviness detection of a filter over tokens [debut, fin).
class DetectionFactice : public DetectPrisme {
public:
    DetectionFactice(IdPrisme prisme, int32_t debut, int32_t fin) : prisme(prisme), debut(debut), fin(fin) {}
    int32_t DonneDebut() const override { return debut; }
    ErrInfo const *DonneErrInfo() const override { return nullptr; }
    int32_t DonneFin() const override { return fin; }
    Filtre const *DonneFiltre() const override { return FiltrePourId(prisme); }
    IdPrisme DonneIdPrisme() const override { return prisme; }
    nbk::ChaineN DonneInfoSuppl() const override { return nbk::ChaineN(); }
    uint32_t DonneNbMots() const override { return 1; }
    std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const override { return std::nullopt; }
    eOptionsDetectPrisme Options() const override { return eOptionsDetectPrisme{}; }

    IdPrisme prisme;
    int32_t debut;
    int32_t fin;
    // The threshold a generic test's grouping hands out with the occurrence.
    unsigned seuil = 2;
};

// What a test scripts of a sentence's analysis. Each token is a word.
struct Script {
    int32_t nbJetons = 1;
    std::vector<ElementDeclencheurLocal> declencheurs;
    std::vector<DetectionFactice> detections;
    // Words of the displayed text; the token count when negative.
    int nbMots = -1;
};

class AnalyseScriptee : public fixture::AnalyseNeutre {
public:
    explicit AnalyseScriptee(Script script) : script(std::move(script))
    {
        for (int32_t j = 0; j < this->script.nbJetons; ++j)
            affiches.push_back(j);
    }
    std::vector<int> const &DonneAffichesArbreCourant() const override { return affiches; }
    int DonneNbMots(int) const override { return 1; }
    void TrouveEtendueJetonMot(int jeton, int, int &debut, int &fin) const override { debut = fin = jeton; }
    void TrouveEtendueJetonMot(int jeton, int &debut, int &fin) const override { debut = fin = jeton; }
    std::vector<ElementDeclencheurLocal> DonneDeclencheursArbreCourant() const override
    {
        return script.declencheurs;
    }
    int DonneStatsNbMotsTexteAffiche() const override
    {
        return script.nbMots >= 0 ? script.nbMots : script.nbJetons;
    }
    void DetectionsPrisme(std::vector<DetectPrisme const *> &, std::vector<std::unique_ptr<DetectPrisme>> &cedees,
                          IdPrisme prisme) const override
    {
        prismesDemandes.push_back(prisme);
        for (DetectionFactice const &d : script.detections)
            cedees.push_back(std::make_unique<DetectionFactice>(d));
    }

    Script script;
    std::vector<int> affiches;
    // The prisms asked for, in order.
    mutable std::vector<IdPrisme> prismesDemandes;
};

class PhraseFactice : public fixture::PhraseNeutre {
public:
    PhraseFactice(uint32_t rang, ContextePerso const &contexte) : contexte(&contexte)
    {
        rangOrig = rang;
        uuid.data[0] = static_cast<uint8_t>(rang);
        uuid.data[1] = static_cast<uint8_t>(rang >> 8);
    }
    std::optional<int32_t> NbJetonsOpt() const override { return nbJetons; }
    eLangue DonneLangueJeton(int32_t) const override { return langue; }
    int32_t IndexZone() const override { return zone; }
    nbk::ChaineN DonneTexteTexteur() const override { return texte; }
    ContextePerso const &DonneContextePerso() const override { return *contexte; }
    nbk::ChaineN DonneGraphieCouranteDeA(int32_t, int32_t) const override { return nbk::ChaineN(); }

    ContextePerso const *contexte;
    eLangue langue = eLangue::Francais;
    int32_t nbJetons = 1;
    int32_t zone = 0;
    nbk::ChaineN texte;
};

// The text: sentences by rank, each taken with its scripted analysis and flags.
class TexteFactice : public ConteneurTexte {
public:
    TexteFactice()
    {
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
    }

    TablePhrases const &DonneTablePhrases() const override { return table; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }

    // Creates (or re-scripts) the sentence of that rank and puts it in the table.
    IterateurPhrases Place(uint32_t rang, Script script, uint32_t drapeaux = 0, int32_t zone = 0)
    {
        auto &phrase = phrases[rang];
        if (phrase == nullptr)
            phrase = std::make_unique<PhraseFactice>(rang, contexte);
        phrase->nbJetons = script.nbJetons;
        phrase->zone = zone;
        table[phrase.get()] = DonneesPhrase{std::make_shared<AnalyseScriptee>(std::move(script)), drapeaux};
        return DonneIterateurPhrases(phrase.get());
    }
    IterateurPhrases It(uint32_t rang) const { return DonneIterateurPhrases(phrases.at(rang).get()); }
    void Retire(uint32_t rang) { table.erase(phrases.at(rang).get()); }

    ReglagesRepetitions reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::map<uint32_t, std::unique_ptr<PhraseFactice>> phrases;
    TablePhrases table;
};

// "rang.jeton" of a position.
template <class It>
std::string Position(It const &it)
{
    return std::to_string(it.DonneIterateurPhrases().DonnePhrase()->DonneRangOrig()) + "." +
           std::to_string(it.DonneNoJeton());
}

// Records the events of a grouping, and mirrors the reportable groups as a client
// would: a creation or a modification sets a group's occurrences, a suppression
// takes the given ones away.
template <class Regroupement>
class Enregistreur {
public:
    using Plage = typename Regroupement::IterateurAssociation;

    explicit Enregistreur(Regroupement &regroupement)
    {
        regroupement.callbackCreationGroupe = [this](regroupements::Groupe const &g, Plage d, Plage f) {
            Note('C', g, d, f);
            miroir[g.id] = Ids(d, f);
        };
        regroupement.callbackModificationGroupe = [this](regroupements::Groupe const &g, Plage d, Plage f) {
            Note('M', g, d, f);
            miroir[g.id] = Ids(d, f);
        };
        regroupement.callbackSuppressionGroupe = [this](regroupements::Groupe const &g, Plage d, Plage f) {
            Note('S', g, d, f);
            for (uint64_t id : Ids(d, f))
                miroir[g.id].erase(id);
            if (miroir[g.id].empty())
                miroir.erase(g.id);
        };
    }

    std::vector<std::string> Prends()
    {
        std::vector<std::string> e;
        e.swap(evenements);
        return e;
    }

    std::vector<std::string> evenements;
    std::map<uint64_t, std::set<uint64_t>> miroir;

private:
    static std::set<uint64_t> Ids(Plage d, Plage f)
    {
        std::set<uint64_t> ids;
        for (; d != f; ++d)
            ids.insert(d->second.id);
        return ids;
    }
    void Note(char type, regroupements::Groupe const &g, Plage d, Plage f)
    {
        std::string e = type + std::to_string(g.id) + "{";
        for (Plage a = d; a != f; ++a)
            e += (a == d ? "" : ",") + Position(a->second.DonneDebut());
        evenements.push_back(e + "}");
    }
};

// The groups of a grouping as sets of positions, and the reportable ones as the
// client mirror must hold them (by occurrence id).
template <class Regroupement>
std::set<std::vector<std::string>> Partition(Regroupement const &r)
{
    std::map<uint64_t, std::vector<std::string>> groupes;
    for (auto const &[id, occurrence] : r.DonneAssociationsGroupeOccurrence())
        groupes[id].push_back(Position(occurrence.DonneDebut()));
    std::set<std::vector<std::string>> partition;
    for (auto &[id, positions] : groupes)
        partition.insert(positions);
    return partition;
}

template <class Regroupement>
std::map<uint64_t, std::set<uint64_t>> Reportables(Regroupement const &r)
{
    std::map<uint64_t, std::set<uint64_t>> reportables;
    for (auto const &groupe : r.DonneGroupes())
        if (r.EstGroupeSuffisant(groupe))
            for (auto const &[id, occurrence] : r.DonneAssociationsGroupeOccurrence())
                if (id == groupe.id)
                    reportables[groupe.id].insert(occurrence.id);
    return reportables;
}

// The table invariants: one entry per occurrence in each association table, the
// counts equal to the ranges, no empty group.
template <class Regroupement>
::testing::AssertionResult Coherent(Regroupement const &r)
{
    if (r.DonneAssociationsGroupeOccurrence().size() != r.DonneOccurrences().size() ||
        r.DonneAssociationsOccurrenceGroupe().size() != r.DonneOccurrences().size())
        return ::testing::AssertionFailure() << "association tables and occurrences differ in size";
    for (auto const &groupe : r.DonneGroupes()) {
        size_t n = 0;
        for (auto const &a : r.DonneAssociationsGroupeOccurrence())
            n += a.first == groupe.id ? 1 : 0;
        if (n == 0 || n != groupe.nbOccurrences)
            return ::testing::AssertionFailure() << "group " << groupe.id << " counts " << groupe.nbOccurrences
                                                 << " for " << n << " entries";
    }
    return ::testing::AssertionSuccess();
}

} // namespace regroupementstexte
