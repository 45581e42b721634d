// The combinations controller: one input holds the eleven files "Combi.01.psi" to
// "Combi.11.psi" behind a header of eleven 32-bit little-endian lengths (a length
// of 0xFFFFFFFF leaves the file out; the last file takes what remains when its
// length passes the end). They are written into a folder of their own, a
// controller is built over it, and every look-up runs: records in both modes,
// word lists, citations, lexical fields, translations, counts and texts.

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/tests/fixture/CombiFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "tools/combinaisons/EcrivainCombi.h"

namespace {

// Gives the path without creating anything. It is computed at the first call and kept, so a later
// change of TMPDIR has no effect. The process number keeps fuzzers running side by side out of
// each other's files, and an unset or empty TMPDIR falls back to /tmp.
std::filesystem::path DossierFuzzCombi()
{
    char const *tmp = std::getenv("TMPDIR");
    static std::filesystem::path const dossier =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("quorvel-fuzz-combi-" + std::to_string(getpid()));
    return dossier;
}

// Writes the layout that the entry point takes apart: eleven lengths first, then the eleven
// contents in the same order. Slot 0 of the array is unused, so that an index equals the number in
// the file name. Lengths go low byte first: 300 is written 2C 01 00 00.
std::string Assemble(std::array<std::vector<unsigned char>, 12> const &fichiers)
{
    std::string entree;
    for (int i = 1; i <= 11; ++i) {
        auto const n = uint32_t(fichiers[size_t(i)].size());
        for (int k = 0; k < 4; ++k)
            entree.push_back(char(n >> (8 * k)));
    }
    for (int i = 1; i <= 11; ++i)
        entree.append(fichiers[size_t(i)].begin(), fichiers[size_t(i)].end());
    return entree;
}

// A word of which only the number and the censure answer vary. Clone returns a new object that the
// caller must delete.
class MotFuzzCombi : public fixture::MotResultatImplNeutre {
public:
    MotFuzzCombi(int32_t no, bool censure)
        : MotResultatImplNeutre(no, no, UniChaine(u"m"), 0, UniChaine(), UniChaine(), kMotResNormal,
                                nbk::ChaineN(u"FR"), nullptr),
          censure(censure)
    {
    }
    bool EstCensurable() const override { return censure; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotFuzzCombi(*this); }
    bool censure;
};

} // namespace

// Builds one small set of linked records and assembles it twice, the second time after changing
// only the version number.
fuzz::Graines fuzz::FaisGraines()
{
    fixture::AssistantCombiFixture assistant(UniChemin(), eLangue::Francais);
    ecrivaincombi::EcrivainCombi e(assistant);
    for (int i = 0; i < 6; ++i) {
        ecrivaincombi::Combinaison c;
        c.valeur = uint32_t(10 + i);
        c.drapeaux = i == 2 ? 8 : 0;
        c.racine.noMot = 1;
        c.racine.categ = 5;
        ecrivaincombi::Noeud f;
        // The remainder gives words 2, 3, 4, 2, 3, 4 over the six turns, all of them among the
        // words 1 to 4 added below.
        f.noMot = 2 + i % 3;
        f.categ = 5;
        f.relation = 3;
        f.position = i % 2 ? 1 : -1;
        f.preposition = 1;
        c.racine.filles.push_back(f);
        c.citations = {i};
        c.racine.positions = {{0, 1}};
        c.racine.filles[0].positions = {{2, 0}};
        e.combinaisons.push_back(c);
    }
    for (int32_t no = 1; no <= 4; ++no) {
        ecrivaincombi::Mot m;
        m.categ = 5;
        m.noMot = no;
        // Words 2, 3 and 4 keep a single entry, 1, 2 and 3. For word 1 this value is replaced just
        // below by three entries in group 0, with one more in group 1.
        m.groupes[0] = {{no - 1, false}};
        if (no == 1) {
            m.groupes[0] = {{0, false}, {1, true}, {3, false}};
            m.groupes[1] = {{2, false}};
            m.citations = {{0, 1, 1, 0}, {1, 0, 0, 0}};
            m.champ = {{1, {{2, 50, 0}, {3, 75, 0x10}}}};
            m.largeurMarques = 2;
        }
        e.mots.push_back(m);
    }
    e.prepositions = {"de", "à"};
    // Eight citations for six combinations: combination i refers to citation i, so 6 and 7 are
    // named by no combination.
    for (int i = 0; i < 8; ++i)
        e.citations.push_back({"Le chat " + std::to_string(i) + " dort.", 1, i % 2 == 1});
    ecrivaincombi::Source s;
    s.type = 1;
    s.textes = {UniChaine(u"A"), UniChaine(u"Titre"), UniChaine(u"É"), UniChaine(u"2")};
    e.sources = {s};
    e.traductions[0] = {{UniChaine(u"the ◊cat÷kitty◊"), UniChaine(u"c"), 2, 7}};
    Graines graines{Assemble(e.Fichiers())};
    e.version = 17;
    graines.push_back(Assemble(e.Fichiers()));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // The header takes 11 × 4 = 44 bytes. This check covers both the header reads and the
    // subtraction from taille below.
    if (taille < 44)
        return 0;
    std::filesystem::path const dossier = DossierFuzzCombi();
    std::filesystem::path const rep = dossier / "Combi";
    std::error_code erreur;
    // The previous input's files must go first, or a file that this input leaves out would still
    // be found on disk.
    std::filesystem::remove_all(rep, erreur);
    std::filesystem::create_directories(rep, erreur);
    // The position never passes taille, because each length is cut to what remains. With 100 bytes
    // and a first length of 1000, the first file gets 56 bytes and each later file that is not
    // left out is created empty.
    size_t position = 44;
    for (int i = 1; i <= 11; ++i) {
        uint32_t n = 0;
        // Starting from the highest byte undoes the low-byte-first order: 2C 01 00 00 gives 300.
        for (int k = 3; k >= 0; --k)
            n = (n << 8) | donnees[(i - 1) * 4 + k];
        if (n == 0xFFFFFFFFu)
            continue;
        size_t const longueur = std::min<size_t>(n, taille - position);
        char nom[16];
        std::snprintf(nom, sizeof nom, "Combi.%02d.psi", i);
        // The stream is a temporary, closed at the end of the statement, so each file is complete
        // before the controller is built.
        std::ofstream(rep / nom, std::ios::binary)
            .write(reinterpret_cast<char const *>(donnees + position), std::streamsize(longueur));
        position += longueur;
    }
    // The language comes from the top bit of the first header byte, which is also the low byte of
    // the first file's length: a length of 200 selects English, 300 selects French.
    auto *assistant = new fixture::AssistantCombiFixture(UniChemin(UniChaine(dossier.string(), UniChaine::kCodageUTF8)),
                                                         donnees[0] & 0x80 ? eLangue::Anglais : eLangue::Francais);
    // The cast is unchecked and holds only as long as CreeInstance returns a CtrlCombi.
    std::unique_ptr<CtrlCombi> const ctrl(static_cast<CtrlCombi *>(CtrlCombiPub::CreeInstance(assistant)));
    // The seeds hold words 1 to 4, so 0 and 5 ask for a number on either side.
    for (int32_t no = 0; no < 6; ++no) {
        for (bool censure : {false, true}) {
            MotFuzzCombi const mot(no, censure);
            int32_t total = 0;
            ctrl->DonneNbCombis(&mot, censure, &total);
            ctrl->DonneNbCitations(&mot, censure, &total);
            ctrl->DonneNbChampLexical(&mot, censure, &total);
            ctrl->DonneChampLexical(mot, censure);
            ctrl->DonneCombis(mot, censure);
            // The list receives raw pointers that belong to this loop, hence the deletions after
            // the call.
            std::list<CitationAffichee *> citations;
            ctrl->DonneCitationsMot(&mot, citations, censure);
            for (CitationAffichee *c : citations)
                delete c;
        }
        if (InfoMotCombi const *info = ctrl->TrouveInfoMot(5, no)) {
            std::vector<EntreeListeCombi> liste;
            for (int groupe = 0; groupe <= 6; ++groupe)
                ctrl->LisListeCombisMot(*info, liste, groupe, true);
            std::vector<EntreeCitationMot> cits;
            ctrl->LisListeCitationsMot(*info, cits);
        }
        std::set<int32_t> mots;
        ctrl->DonneMotsChampLexical(mots, no, 5);
    }
    // The range passes both ends of the seeds' records: combinations run from 0 to 5 and citations
    // from 0 to 7, while -1 lies before the first.
    for (int32_t n = -1; n < 10; ++n) {
        for (int mode : {CtrlCombi::kModeAnalyse, CtrlCombi::kModeAffichage}) {
            std::unique_ptr<Combi> const c(ctrl->LisCombi(nullptr, n, mode));
            // A refused record skips only this mode; the citation and translations of the same
            // number are still read afterwards.
            if (!c)
                continue;
            c->DonneTexteCombi(static_cast<InterfaceRovavo_MotResultat const *>(nullptr));
            c->DonneTextePourVerifs();
            c->DonneArbreCombi();
            c->hash();
            std::unique_ptr<Combi> const copie(c->Clone());
            std::list<CitationAffichee *> citations;
            c->DonneCitationsCombi(citations, false);
            for (CitationAffichee *x : citations)
                delete x;
            GroupesCombis groupes;
            // The root is modified last, so the texts, the hash and the copy above work on the
            // record as it was read.
            c->DonneRacine()->estBase = true;
            c->DonneRacine()->TrouveGroupes(ctrl.get(), groupes, nullptr, 0, false, false, 0);
        }
        CitationAffichee citation;
        ctrl->LisCitation(n, citation);
        nbk::ListeT<TraductionCombi> traductions;
        ctrl->LisTraductions(nullptr, n, traductions);
    }
    return 0;
}
