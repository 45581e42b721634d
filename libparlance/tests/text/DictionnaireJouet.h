#pragma once

// A toy dictionary for the lexical analysis: real automata of word and separator
// atoms compiled by libcorekit's compiler, a prefix tree of atom sequences written
// by the project's writer, GMock fakes of the dictionary search and of its
// structure over them, and recording dictionary forms.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/text/EcrivainArbrePrefixe.h"

namespace jouet {

// A dictionary form that records what the analysis sets on it.
class FormeFactice : public rdico::InfoFormeDico {
public:
    FormeFactice(std::u16string const &t, unsigned int mot) : texte(std::u16string_view(t)), noMot(mot) {}

    nbk::ChaineN const &DonneChaine() const override { return texte; }
    unsigned int DonneNoMot() const override { return noMot; }
    unsigned int DonneNoCateg() const override { return noCateg; }
    unsigned char DonneRangCorrespondance() const override { return rang; }
    void MetsNbErreurs(unsigned char nb) override { nbErreurs = nb; }
    unsigned short DonneDebut() const override { return debut; }
    void MetsDebut(unsigned short d) override { debut = d; }
    unsigned short DonneFin() const override { return fin; }
    void MetsFin(unsigned short f) override { fin = f; }
    bool ConditionRejetVariante1() const override { return rejet1; }
    bool ConditionRejetVariante2() const override { return rejet2; }
    unsigned char const *DonneNosFlexions() const override { return flexions.empty() ? nullptr : flexions.data(); }
    void MetsTrouveeParVariante(bool oui) override { parVariante = oui; }
    void MetsSeparateurIgnore(bool oui) override { separateurIgnore = oui; }
    bool EstIssueDeSousJetons() const override { return issueDeSousJetons; }
    void MetsIssueDeSousJetons(bool oui) override { issueDeSousJetons = oui; }
    void MetsNoDecoupage(unsigned short no) override { noDecoupage = no; }
    bool EstAcceptee(ContextePerso const &, int mode, nbk::TableTriee<UniChaine, uint64_t> const &,
                     nbk::ChaineN const &) const override
    {
        return acceptee && mode == 4;
    }
    unsigned char DonneNbSyllabes(nbk::ChaineN const &, bool) const override { return nbSyllabes; }
    unsigned char DonneNbSyllabesRacine() const override { return nbSyllabesRacine; }

    // Inflection numbers, written as 4-byte entries ended by 0xFF.
    void MetsFlexions(std::vector<unsigned char> const &nos)
    {
        flexions.clear();
        for (unsigned char n : nos)
            flexions.insert(flexions.end(), {n, 0, 0, 0});
        flexions.insert(flexions.end(), {0xFF, 0, 0, 0});
    }

    nbk::ChaineN texte;
    unsigned int noMot = 0;
    unsigned int noCateg = 0;
    unsigned char rang = 0;
    unsigned char nbErreurs = 0;
    unsigned short debut = 0, fin = 0;
    bool rejet1 = false, rejet2 = false;
    bool parVariante = false, separateurIgnore = false, issueDeSousJetons = false;
    int noDecoupage = -1;
    bool acceptee = true;
    std::vector<unsigned char> flexions;
    unsigned char nbSyllabes = 0, nbSyllabesRacine = 0;
};

class RechercheDicoFake : public rdico::InterfaceRechercheDico {
public:
    MOCK_METHOD(void, DonneMotPourNos,
                (nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                 rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(void, DonneMotsCommencant,
                (nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(void, DonneMotsAvecJoker,
                (nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(void, DonneMotsAnagrammes,
                (nbk::ChaineN const &, TableOptions const &, rdico::ListeInfoFormes &, rdico::DelegueInterruptionRecherche *),
                (override));
    MOCK_METHOD(IndexRechercheAvancee *, PrendsIndexRechercheAvancee, (), (override));
    MOCK_METHOD(void, RelacheIndexRechercheAvancee, (IndexRechercheAvancee *), (override));
};

class StructureFake : public rdico::InterfaceRechercheDicoStructure {
public:
    MOCK_METHOD(nbk::RecuperationForme, DonneFonctionRecuperation, (), (override));
    MOCK_METHOD(nbk::AutomateAcycliqueMin *, DonneAutomateMots, (), (override));
    MOCK_METHOD(nbk::AutomateAcycliqueMin *, DonneAutomateSeparateurs, (), (override));
    MOCK_METHOD(rdico::ArbreSequencesAtomes *, DonneArbreSequences, (), (override));
    MOCK_METHOD(std::shared_ptr<rdico::InfoFormeDico>, DonneInfoFormeSpeciale,
                (nbk::ChaineN const &, rdico::FormeSpecialeDetectee const &), (override));
    MOCK_METHOD(rdico::DetectionFormesSpeciales *, DetecteFormesSpeciales,
                (nbk::ChaineN const &, nbk::ListeT<uint64_t> const &), (override));
};

// A compiled word list in its own buffer.
class Automate {
public:
    explicit Automate(std::vector<std::u16string> const &mots)
    {
        nbk::ListeT<nbk::ChaineN> liste(mots.size() + 1);
        for (auto const &m : mots)
            liste.Ajoute(nbk::ChaineN(std::u16string_view(m)));
        nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste));
        compilateur.FormeCompactay(tampon);
        automate = std::make_unique<nbk::AutomateAcycliqueMin>(&tampon, 0);
    }
    Automate(Automate const &) = delete;
    Automate &operator=(Automate const &) = delete;

    uint32_t No(std::u16string const &mot) const
    {
        auto const f = automate->PremiereFormePour(nbk::ChaineN(std::u16string_view(mot)));
        EXPECT_TRUE(f.has_value()) << std::string(mot.begin(), mot.end());
        return f ? f->no : 0;
    }

    nbk::TamponMemoire tampon;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automate;
};

// One atom of a sequence: a word or a separator.
struct Atome {
    bool mot;
    std::u16string texte;
};
inline Atome M(std::u16string t) { return {true, std::move(t)}; }
inline Atome S(std::u16string t) { return {false, std::move(t)}; }

// Entries are numbered by the caller; each spells one sequence of atoms.
class Dictionnaire {
public:
    struct Entree {
        unsigned int no;
        std::u16string texte;
        std::vector<Atome> atomes;
    };

    Dictionnaire(std::vector<std::u16string> const &mots, std::vector<std::u16string> const &separateurs,
                 std::vector<Entree> const &entrees)
        : automateMots(mots), automateSeparateurs(separateurs)
    {
        using ::testing::_;
        using ::testing::Return;
        EcrivainArbrePrefixe ecrivain;
        for (Entree const &e : entrees) {
            textes[e.no] = e.texte;
            std::vector<uint32_t> sequence{e.atomes.front().mot ? 1u : 0u};
            for (Atome const &a : e.atomes)
                sequence.push_back(a.mot ? automateMots.No(a.texte) : automateSeparateurs.No(a.texte));
            ecrivain.Ajoute(sequence, e.no);
        }
        nbk::DescripteurArbrePrefixe const d = ecrivain.Ecris(tamponArbre);
        arbre = std::make_unique<rdico::ArbreSequencesAtomes>(&tamponArbre, d);

        ON_CALL(structure, DonneAutomateMots()).WillByDefault(Return(automateMots.automate.get()));
        ON_CALL(structure, DonneAutomateSeparateurs()).WillByDefault(Return(automateSeparateurs.automate.get()));
        ON_CALL(structure, DonneArbreSequences()).WillByDefault(Return(arbre.get()));
        ON_CALL(structure, DonneFonctionRecuperation()).WillByDefault(Return(nullptr));
        ON_CALL(structure, DetecteFormesSpeciales(_, _)).WillByDefault(Return(nullptr));
        ON_CALL(dico, DonneMotPourNos(_, _, _, _))
            .WillByDefault([this](nbk::ListeT<unsigned int> const &nos, nbk::ListeT<rdico::ListeInfoFormes> &sortie,
                                  rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) {
                for (unsigned int no : nos) {
                    rdico::ListeInfoFormes formes;
                    auto it = textes.find(no);
                    if (it != textes.end()) {
                        auto f = std::make_shared<FormeFactice>(it->second, no);
                        if (preparation)
                            preparation(*f);
                        formes.Ajoute(f);
                    }
                    sortie.Ajoute(formes);
                }
            });
    }

    Automate automateMots;
    Automate automateSeparateurs;
    nbk::TamponMemoire tamponArbre;
    std::unique_ptr<rdico::ArbreSequencesAtomes> arbre;
    std::map<unsigned int, std::u16string> textes;
    // Called on each new form before the analysis sees it.
    std::function<void(FormeFactice &)> preparation;
    ::testing::NiceMock<RechercheDicoFake> dico;
    ::testing::NiceMock<StructureFake> structure;
};

} // namespace jouet
