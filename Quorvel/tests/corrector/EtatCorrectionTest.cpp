// The correction state kept with a document, on the staged French modules
// with the recording window and the test agent: what the user decided comes
// back when the same document is opened again (by its identity, or by its
// text in a slot), a document with nothing left to keep loses its state, and
// the reader takes a record whole or not at all, whatever bytes it is given.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/engine/CurseurBorne.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Two misspellings in the first sentence, a French question after it.
std::u16string const kTexte = u"Les arbers du jardin sont grands et le cahud soleil brille. Qui a laissé la porte "
                              u"ouverte cette nuit\u00a0? Il pleut depuis ce matin.";
// Used for the negative half of the slot search: it shares no sentence with kTexte, so finding the
// first document's slot with it would be a false match.
std::u16string const kAutreTexte = u"Un texte tout autre, sans rien de commun avec le premier, parle de montagnes.";

// The journal lines of the category, recorded while an instance lives.
class JournalEssai {
public:
    // The lines sit in a static list because a Qt message handler is a plain function pointer with
    // no instance to write to. Creating a journal empties that list, so a test keeps one journal
    // at a time and reads it before creating another.
    JournalEssai()
    {
        lignes().clear();
        // qInstallMessageHandler returns the handler it replaces, and the destructor puts that one
        // back, so the capture ends with the scope even when an ASSERT leaves the test early.
        // Messages received meanwhile are stored and not passed on to the former handler.
        ancien = qInstallMessageHandler(&JournalEssai::Recois);
    }
    ~JournalEssai() { qInstallMessageHandler(ancien); }
    static std::vector<QString> &lignes()
    {
        static std::vector<QString> l;
        return l;
    }
    // The lines of the corrector's category.
    static std::vector<QString> Correcteur()
    {
        // The separator belongs to the prefix tested, so a category that merely begins with the
        // same word is left out. The result is a copy and survives the next clearing of the list.
        std::vector<QString> r;
        for (QString const &l : lignes())
            if (l.startsWith(QStringLiteral("Correcteur|")))
                r.push_back(l);
        return r;
    }

private:
    static void Recois(QtMsgType, QMessageLogContext const &contexte, QString const &message)
    {
        // A null category is stored as an empty one, giving "|message", which the filter on the
        // corrector's prefix then skips.
        lignes().push_back(QString::fromLatin1(contexte.category ? contexte.category : "") + u'|' + message);
    }
    QtMessageHandler ancien = nullptr;
};

// A record written byte by byte: little-endian integers, VarElias lengths.
struct Octets {
    // The writers append here and return the object, so a record reads as one chain in field
    // order. Nothing checks that the fields agree with each other, which is what lets the tests
    // build inconsistent records.
    std::vector<unsigned char> v;
    Octets &u8(unsigned x)
    {
        v.push_back(static_cast<unsigned char>(x));
        return *this;
    }
    // The wide parameter accepts negative numbers and unsigned masks alike; the low four bytes are
    // kept. 5 gives 05 00 00 00 and -1 gives four FF bytes.
    Octets &i32(int64_t x)
    {
        for (int k = 0; k < 4; ++k)
            v.push_back(static_cast<unsigned char>(static_cast<uint64_t>(x) >> (8 * k)));
        return *this;
    }
    Octets &u64(uint64_t x)
    {
        // The low byte comes first, so the last of the eight bytes holds the top bits. The
        // damaged-record test relies on this when it writes 0x80 there to turn a small count into
        // one above 2^63.
        for (int k = 0; k < 8; ++k)
            v.push_back(static_cast<unsigned char>(x >> (8 * k)));
        return *this;
    }
    // The one-byte form of a length below 128, the two-byte one below 16,512.
    Octets &elias(uint64_t x)
    {
        // The top bit marks the one-byte form, with the value in the seven others: 0 gives 0x80
        // and 18 gives 0x92.
        if (x < 128)
            return u8(0x80 | x);
        // The two-byte form counts from 128, so no value has two encodings. 300 leaves 172 and
        // gives 0x40 0xAC; the largest value, 16,511, leaves 0x3FFF and gives 0x7F 0xFF. From
        // 16,512 on, the high part would run over the marker bit.
        uint64_t const reste = x - 128;
        return u8(0x40 | (reste >> 8)).u8(reste & 0xFF);
    }
    Octets &texte(std::string const &utf8)
    {
        // The length is counted in UTF-8 bytes, not in characters, and an empty text is the single
        // byte 0x80.
        elias(utf8.size());
        v.insert(v.end(), utf8.begin(), utf8.end());
        return *this;
    }
    Octets &octets(std::vector<unsigned char> const &o)
    {
        v.insert(v.end(), o.begin(), o.end());
        return *this;
    }
};

// The bytes are copied, so the result may be kept after the buffer is gone.
std::vector<unsigned char> OctetsDe(nbk::TamponMemoire const &t)
{
    unsigned char const *p = t.PreteDonneesBrutes();
    return std::vector<unsigned char>(p, p + t.Taille());
}

Reglage *Pref(char16_t const *cle)
{
    // The setting belongs to the shared engine context, so a value changed by one test is seen by
    // the next unless it is put back.
    return MoteurCorrecteur::Contexte()->DonneReglagesLing().ReglagePourCle(UniChaine(cle));
}

QString CheminEtat(char16_t const *uid)
{
    // Rebuilds the name of the file that holds the state of a document with this identity, so that
    // a test can plant, inspect or remove it. It has to follow the store's own naming and version
    // suffix: if they drifted apart, the checks that a file does not exist would pass without
    // proving anything.
    return MoteurCorrecteur::DossierEtats() + u'/' + QString(IdentificateurDocument(UniChaine(uid), true)) +
           QStringLiteral("_v5");
}

class EtatCorrection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // This is a static setting of the controller class, so it also holds for controllers
        // created by later tests.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override
    {
        // The controller is closed first, while the preferences still have the values the test
        // chose, because closing may save a state. The preferences are reset afterwards, for the
        // next test.
        Ferme();
        if (Reglage *r = Pref(u"preferences/correcteur/caches/docNonEnregistres"))
            r->MetsValeur(false);
        if (Reglage *r = Pref(u"preferences/correcteur/caches/intervalleEnregistrement"))
            r->MetsValeur(intervalleInitial);
        StockageReponse::LibereSingletons();
    }

    // Opens the text; prepare sets the agent up, avant the controller before
    // it takes the agent.
    void Ouvre(std::u16string const &texte, std::function<void(AgentTexteurEssai &)> const &prepare = {},
               std::function<void(CtrlCorrecteur &)> const &avant = {})
    {
        // The previous document is closed before its agent is replaced: closing may still hand a
        // state to that agent, and the state must be saved before the new controller looks for it.
        Ferme();
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        if (prepare)
            prepare(*agent);
        fenetre = std::make_unique<FenCorrecteurEnregistreuse>();
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), *fenetre);
        if (avant)
            avant(*ctrl);
        // Everything the hooks set must be in place by now, since the saved state is looked for
        // when the agent is attached. This is why a test replaces the clock in avant and not after
        // Ouvre.
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    // Closing saves (or erases) the state; the agent stays for the next look.
    void Ferme()
    {
        // Ouvre and TearDown call this whether or not a document is open, so the case without a
        // controller must do nothing.
        if (ctrl == nullptr)
            return;
        // The window goes after the controller that was created on it. The agent is left alone so
        // that a test can still read etatRecu and nbEtatsRecus after the closing.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        fenetre.reset();
    }

    // The word detections that permit ignoring, in text order (of the first
    // sentence only with premiere).
    std::vector<Detection *> Detections(bool premiere = false) const
    {
        // Walks from sentence displays to their tokens and then to the detections of each token,
        // skipping null entries. A detection whose filter has no unique identifier is left out,
        // because a record names a prism by that identifier. The pointers come from the open
        // controller, so a test collects them again after reopening.
        std::vector<Detection *> r;
        for (Affichage *a : ctrl->affichages) {
            if (premiere && a != ctrl->affichages[0])
                continue;
            for (auto const &jeton : a->DonneJetons()) {
                if (jeton == nullptr)
                    continue;
                for (Detection *d : jeton->DonneDetections())
                    if (d != nullptr && d->DonneFiltre() != nullptr && d->DonneFiltre()->PermetIgnorer() &&
                        !d->DonneFiltre()->DonneIdUnique().EstVide())
                        r.push_back(d);
            }
        }
        return r;
    }

    // The detection ignored as the engine records it (the command side files
    // it there too).
    void IgnoreDansMoteur(Detection &d)
    {
        // Two steps are needed: the engine files the detection by its absolute positions, its
        // prism and the text of its sentence, which is what gets saved, and the detection itself
        // then takes the ignored state. Setting the state alone would leave the engine with
        // nothing to write.
        int debut = 0, fin = 0;
        d.DonnePositionsAbsolues(debut, fin);
        ctrl->ctrlCorr->AjouteDetectionIgnoree(DetectionIgnoree(debut, fin, IdPrisme(d.DonneFiltre())),
                                               EtatDocumentCorrection::TexteDe(*d.DonneAffichage()->DonnePhrase()));
        d.MetsEtat(ElementLDD::kIgnoree, false, false);
    }

    // Nothing of a record reached the controller or the engine.
    void VerifieRienApplique()
    {
        // Group states may exist as long as none is the ignored one. The masks 6 and 14 are the
        // defaults of a freshly opened controller, so this check makes sense only when the test
        // has not changed the languages itself.
        for (auto const &[cle, etat] : ctrl->etatsGroupes)
            EXPECT_NE(etat, ElementLDD::kIgnoree);
        EXPECT_FALSE(ctrl->ctrlCorr->ADesDetectionsIgnorees());
        EXPECT_FALSE(ctrl->ctrlCorr->AEtatDocumentASauver());
        EXPECT_EQ(ctrl->languesActives, 6);
        EXPECT_EQ(ctrl->languesAAfficher, 14);
    }

    // A key and its prism from the real modules, taken once.
    static CleDM const &Cle()
    {
        return CleEtFiltre().first;
    }
    static Filtre const *FiltreCle() { return CleEtFiltre().second; }
    static std::pair<CleDM, Filtre const *> &CleEtFiltre()
    {
        // Kept for the whole process, so the text is analysed for it once and not in each test. A
        // null filter means that the key has not been taken yet.
        static std::pair<CleDM, Filtre const *> cle{CleDM(), nullptr};
        return cle;
    }
    void PrendsCle()
    {
        // On the first call this opens and closes a document of its own, so a test calls it before
        // its own Ouvre; later calls return here and touch nothing.
        if (FiltreCle() != nullptr)
            return;
        Ouvre(kTexte);
        std::vector<Detection *> const d = Detections();
        ASSERT_FALSE(d.empty());
        // The key of a French misspelling, as the prism fills it.
        struct Fournisseur : CleDM::FournisseurDInfoDetection {
            // The provider answers with fixed spellings, so the key is the same whichever
            // detection comes first in the text. Only the filter is taken from the real detection.
            eLangue DonneLangue() const override { return eLangue::Francais; }
            InfoMot const *DonneInfoMot() const override { return nullptr; }
            UniChaine DonneGraphieOrig() const override { return UniChaine(u"arbers"); }
            UniChaine DonneGraphieCorr() const override { return UniChaine(u"arbres"); }
        } fournisseur;
        CleDM cle;
        cle.RemplisToi(d.front()->DonneFiltre(), fournisseur);
        ASSERT_TRUE(cle.EstValide());
        // The filter pointer is kept after the controller is closed and reused by later tests, so
        // this relies on filters outliving the controllers that show them.
        CleEtFiltre() = {cle, d.front()->DonneFiltre()};
        Ferme();
    }
    std::vector<unsigned char> OctetsCle() const
    {
        // Gives the key exactly as the program serialises it, so that handwritten records can
        // embed a real one. The size given here is a starting size; OctetsDe takes the length
        // actually written.
        nbk::TamponMemoire t(256);
        Cle().Ecris(t, ctrl != nullptr ? ctrl->ctrlCorr : nullptr);
        return OctetsDe(t);
    }

    // Read while the fixture is constructed, before a test can change the preference, and put back
    // by TearDown. The value 120 serves when the preference does not exist, in which case TearDown
    // has nothing to restore.
    int intervalleInitial = Pref(u"preferences/correcteur/caches/intervalleEnregistrement")
                                ? Pref(u"preferences/correcteur/caches/intervalleEnregistrement")->ValeurEntier()
                                : 120;
    // Members are destroyed in reverse order, so the controller goes before the agent and the
    // window it works with.
    std::unique_ptr<FenCorrecteurEnregistreuse> fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- The user's decisions, kept and found again ----

TEST_F(EtatCorrection, TheDecisionsOfADocumentComeBackWhenItIsOpenedAgain)
{
    // The same identity is given at both openings; it is what links the second controller to the
    // file written by the first. Removing the file beforehand keeps a former run from supplying
    // the state.
    auto identite = [](AgentTexteurEssai &a) { a.uid = UniChaine(u"doc-decisions"); };
    QFile::remove(CheminEtat(u"doc-decisions"));
    Ouvre(kTexte, identite);
    std::vector<Detection *> d = Detections(true);
    ASSERT_GE(d.size(), 2u);
    // The positions are noted as plain numbers because the detections of the second opening are
    // new objects; equal positions in the same text are the way to recognise them.
    int debut0 = 0, fin0 = 0, debut1 = 0, fin1 = 0;
    d[0]->DonnePositionsAbsolues(debut0, fin0);
    d[1]->DonnePositionsAbsolues(debut1, fin1);
    IgnoreDansMoteur(*d[0]);
    IgnoreDansMoteur(*d[1]);
    // English forced on the second sentence, and only French shown.
    CtrlCorr::Phrases phrases;
    ctrl->ctrlCorr->DonnePhrases(phrases);
    ASSERT_GE(phrases.size(), 2u);
    nbk::ChaineN const deuxieme = EtatDocumentCorrection::TexteDe(*phrases[1]);
    // A position is an offset, a sentence index and the key of that sentence's text. The interval
    // therefore runs from 0 to the full length of sentence 1, and both ends carry the same key.
    uint64_t const cle = EtatDocumentCorrection::Cle(deuxieme);
    PositionTexte const debut(0, 1, cle), fin(static_cast<int32_t>(deuxieme.Longueur()), 1, cle);
    ctrl->ctrlCorr->ForceLangueIntervalle(debut, fin, eLangue::Anglais);
    // The mask is read back from the engine and compared after reopening, so the test does not
    // assume that English is the only bit set.
    uint32_t const forcees = ctrl->ctrlCorr->DonneLanguesForceesIntervalle(debut, fin);
    ASSERT_NE(forcees & (1u << static_cast<int>(eLangue::Anglais)), 0u);
    ASSERT_TRUE(ctrl->MetsLanguesAffichees(2));
    Ferme();

    // The state is the user's alone.
    struct stat s {};
    // Checked between the two openings, while the file is exactly as the first closing left it.
    ASSERT_EQ(::stat(QFile::encodeName(CheminEtat(u"doc-decisions")).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0600u);

    // The same text and identity with a new agent, window and controller: whatever is found now
    // can only have come from the saved state.
    Ouvre(kTexte, identite);
    EXPECT_TRUE(ctrl->etatLu);
    EXPECT_EQ(ctrl->languesAAfficher, 2);
    EXPECT_EQ(ctrl->ctrlCorr->DonneLanguesAAfficher(), 2u);
    EXPECT_EQ(ctrl->ctrlCorr->DonneLanguesForceesIntervalle(debut, fin), forcees);
    d = Detections(true);
    // Counting the matches keeps the loop from passing without checking anything, should neither
    // detection be found again.
    int ignorees = 0;
    for (Detection *x : d) {
        int db = 0, fn = 0;
        x->DonnePositionsAbsolues(db, fn);
        if ((db == debut0 && fn == fin0) || (db == debut1 && fn == fin1)) {
            EXPECT_TRUE(ctrl->EstDetectionIgnoreeDansMoteur(x));
            EXPECT_EQ(x->DonneEtat(), ElementLDD::kIgnoree);
            ++ignorees;
        }
    }
    EXPECT_EQ(ignorees, 2);
    Ferme();
    QFile::remove(CheminEtat(u"doc-decisions"));
}

TEST_F(EtatCorrection, AKeyIgnoredForTheWholeDocumentComesBackThroughTheAgentThatKeepsStates)
{
    PrendsCle();
    Ouvre(kTexte, [](AgentTexteurEssai &a) { a.etatParAgent = true; });
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    ASSERT_TRUE(ctrl->ADesDetectionsIgnorees());
    Ferme();
    // With etatParAgent set, the state goes through the agent, and etatRecu serves both ways: it
    // receives the state at closing and supplies it at opening.
    ASSERT_EQ(agent->nbEtatsRecus, 1);
    ASSERT_FALSE(agent->etatRecu.empty());

    // The copy is needed because the next Ouvre destroys this agent before it prepares the new
    // one.
    std::vector<unsigned char> const recu = agent->etatRecu;
    auto reprend = [&recu](AgentTexteurEssai &a) {
        a.etatParAgent = true;
        a.etatRecu = recu;
    };
    Ouvre(kTexte, reprend);
    EXPECT_EQ(ctrl->DonneEtatCleIgnoree(FiltreCle(), Cle()), ElementLDD::kIgnoree);
    // Re-activated: nothing is left to keep, and the agent is handed an empty state.
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kATraiter);
    Ferme();
    // The counter belongs to the new agent, so 1 means that this closing did hand over a state,
    // and the empty buffer shows that it was an erasure and not a missed call.
    EXPECT_EQ(agent->nbEtatsRecus, 1);
    EXPECT_TRUE(agent->etatRecu.empty());
}

TEST_F(EtatCorrection, ADocumentLeftWithNothingToKeepLosesItsSavedStateAtClosing)
{
    PrendsCle();
    auto identite = [](AgentTexteurEssai &a) { a.uid = UniChaine(u"doc-rien"); };
    QString const chemin = CheminEtat(u"doc-rien");
    QFile::remove(chemin);
    // Nothing to keep and nothing read: closing writes nothing, erases nothing.
    Ouvre(kTexte, identite);
    EXPECT_FALSE(ctrl->etatLu);
    Ferme();
    EXPECT_FALSE(QFile::exists(chemin));

    // The second opening creates the state and the third one reads it and withdraws its single
    // decision. The file must exist in between, otherwise its absence at the end would prove
    // nothing.
    Ouvre(kTexte, identite);
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    Ferme();
    ASSERT_TRUE(QFile::exists(chemin));

    Ouvre(kTexte, identite);
    ASSERT_TRUE(ctrl->etatLu);
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kATraiter);
    Ferme();
    EXPECT_FALSE(QFile::exists(chemin));
}

TEST_F(EtatCorrection, ADocumentWithoutIdentityFindsItsSlotByItsText)
{
    PrendsCle();
    ASSERT_NE(Pref(u"preferences/correcteur/caches/docNonEnregistres"), nullptr);
    // Without this preference, a document that has neither identity nor path gets no identifier
    // and nothing would be saved.
    Pref(u"preferences/correcteur/caches/docNonEnregistres")->MetsValeur(true);
    {
        // The store is emptied first so that the single slot counted later is the one this test
        // created. The scope ends this store object before the controller opens its own on the
        // same folder.
        StockEtatsCorrection stock;
        stock.Initialise(UniChemin(MoteurCorrecteur::DossierEtats()), 1);
        stock.VideDossier();
    }
    Ouvre(kTexte);
    EXPECT_FALSE(ctrl->etatLu);
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    Ferme();
    std::vector<IdentificateurDocument> emplacements;
    {
        StockEtatsCorrection stock;
        stock.Initialise(UniChemin(MoteurCorrecteur::DossierEtats()), 1);
        emplacements = stock.DonneEmplacementsExistants();
    }
    ASSERT_EQ(emplacements.size(), 1u);

    // The same text, with one word changed, finds it.
    std::u16string modifie = kTexte;
    // "matin" occurs once, in the last sentence, so the first two sentences stay identical and the
    // search has to accept a text that matches only in part.
    modifie.replace(modifie.find(u"matin"), 5, u"soir");
    Ouvre(modifie);
    // Comparing identifiers shows that the existing slot was reused, and not that a second one was
    // made with the same content.
    EXPECT_EQ(QString(ctrl->identificateur), QString(emplacements.front()));
    EXPECT_EQ(ctrl->DonneEtatCleIgnoree(FiltreCle(), Cle()), ElementLDD::kIgnoree);
    Ferme();

    // Another text does not.
    Ouvre(kAutreTexte);
    EXPECT_FALSE(ctrl->etatLu);
    EXPECT_EQ(ctrl->DonneEtatCleIgnoree(FiltreCle(), Cle()), 0);
    Ferme();

    // A search that has run out of time gives up before comparing.
    int64_t t = 0;
    Ouvre(kTexte, {}, [&t](CtrlCorrecteur &c) {
        c.horlogeEtat = [&t] {
            t += 400;
            return t;
        };
    });
    EXPECT_FALSE(ctrl->etatLu);
    EXPECT_EQ(ctrl->DonneEtatCleIgnoree(FiltreCle(), Cle()), 0);
    // Emptying the folder removes the slots left by this test. The clock is then taken off because
    // it refers to a local variable.
    ctrl->stockEtats.VideDossier();
    ctrl->horlogeEtat = nullptr;
    Ferme();
}

TEST_F(EtatCorrection, TheAutomaticSaveWaitsForItsInterval)
{
    PrendsCle();
    auto identite = [](AgentTexteurEssai &a) { a.uid = UniChaine(u"doc-intervalle"); };
    QString const chemin = CheminEtat(u"doc-intervalle");
    QFile::remove(chemin);
    Pref(u"preferences/correcteur/caches/intervalleEnregistrement")->MetsValeur(10);
    int64_t t = 1000000;
    // The inner lambda refers to the test's own t, so adding to t below moves the controller's
    // clock. The variable is declared before the opening and outlives the explicit Ferme.
    Ouvre(kTexte, identite, [&t](CtrlCorrecteur &c) { c.horlogeEtat = [&t] { return t; }; });
    // The start of the interval is pinned to the fake clock, so that the elapsed times below are
    // exact.
    ctrl->debutCorrection = t;
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    // With an interval of 10, an elapsed 5,000 is too early: no file is written and the change
    // stays marked as unsaved. The next step brings the total to 20,000, past the due time.
    t += 5000;
    ctrl->SauveEtatCorrectionSiEcheance();
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_TRUE(ctrl->ignoreesModifiees);
    t += 15000;
    ctrl->SauveEtatCorrectionSiEcheance();
    EXPECT_TRUE(QFile::exists(chemin));
    EXPECT_FALSE(ctrl->ignoreesModifiees);
    // A successful save restarts the interval from the current time, so the next automatic save
    // waits for the full interval again.
    EXPECT_EQ(ctrl->debutCorrection, t);
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kATraiter);
    Ferme();
    EXPECT_FALSE(QFile::exists(chemin));
}

TEST_F(EtatCorrection, TheRecordNamesItsDefaultsByZeroAndHasNoTextWithoutASlot)
{
    Ouvre(kTexte);
    ASSERT_TRUE(ctrl->MetsLanguesAffichees(2));
    nbk::TamponMemoire t(256);
    ctrl->EcrisEtatCorrection(t);
    std::vector<unsigned char> const o = OctetsDe(t);
    // Covers the ten leading bytes compared below and leaves eight more, so that both the first
    // ten and the last twelve bytes can be taken from the vector.
    ASSERT_GE(o.size(), 4u + 1 + 4 + 1 + 8);
    // Version 5, an empty path, the text block without text.
    EXPECT_EQ(std::vector<unsigned char>(o.begin(), o.begin() + 10),
              (std::vector<unsigned char>{5, 0, 0, 0, 0x80, 1, 0, 0, 0, 0}));
    // Active languages 6 and shown languages 2: 0 and 2.
    EXPECT_EQ(std::vector<unsigned char>(o.end() - 12, o.end()),
              (std::vector<unsigned char>{2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(EtatCorrection, ASaveThatFailsIsJournalledAndLeavesNothing)
{
    PrendsCle();
    JournalEssai journal;
    // The journal already exists at this point but the key was taken before it, so the analysis
    // done for the key cannot add lines to the count below.
    Ouvre(kTexte, [](AgentTexteurEssai &a) { a.uid = UniChaine(u"doc-echec"); });
    // A folder that cannot exist: under a regular file.
    QString const fichier = MoteurCorrecteur::DossierEtats() + QStringLiteral("/pas-un-dossier");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The store is redirected after the opening, so the failure strikes the writing and not the
    // search for a state.
    ctrl->stockEtats.Initialise(UniChemin(fichier + QStringLiteral("/etats")), 1);
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    ctrl->SauveEtatCorrection(false);
    EXPECT_EQ(ctrl->nbFichiersEtatEcrits, 0);
    std::vector<QString> const lignes = JournalEssai::Correcteur();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_TRUE(lignes.front().contains(QStringLiteral("not saved")));
    // Withdrawing the decision leaves the closing with nothing to keep, so it does not attempt the
    // impossible write again. The lines were copied and counted before this point.
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kATraiter);
    Ferme();
    QFile::remove(fichier);
}

TEST_F(EtatCorrection, TheStoreIsPrunedAfterEveryWrite)
{
    PrendsCle();
    Reglage *limite = Pref(u"preferences/correcteur/caches/limiteNbFichiers");
    ASSERT_NE(limite, nullptr);
    int const limiteInitiale = limite->ValeurEntier();
    {
        // Pruning depends on how many files the folder holds, so it must start empty for the limit
        // of 2 to give a known result.
        StockEtatsCorrection stock;
        stock.Initialise(UniChemin(MoteurCorrecteur::DossierEtats()), 1);
        stock.VideDossier();
    }
    // Two older states of other documents.
    std::vector<QString> anciens;
    for (char16_t const *uid : {u"doc-ancien-1", u"doc-ancien-2"}) {
        anciens.push_back(CheminEtat(uid));
        QFile f(anciens.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is not a valid record and need not be one: these two files take part only by
        // their number and their dates.
        f.write("ancien");
        f.close();
        // The name was just added, so the size is 1 and then 2, and the dates are 1000000001 and
        // 1000000002: the first file is strictly the older. The two entries are the access and the
        // modification times.
        timespec const t[2] = {{1000000000 + static_cast<time_t>(anciens.size()), 0},
                               {1000000000 + static_cast<time_t>(anciens.size()), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(anciens.back()).constData(), t, 0), 0);
    }
    // Two old files plus the new one make three, one above the limit, so exactly the oldest must
    // go.
    limite->MetsValeur(2);
    Ouvre(kTexte, [](AgentTexteurEssai &a) { a.uid = UniChaine(u"doc-elague"); });
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    // Not at closing: an automatic save prunes too.
    ctrl->SauveEtatCorrection(false);
    EXPECT_EQ(ctrl->nbFichiersEtatEcrits, 1);
    EXPECT_TRUE(QFile::exists(CheminEtat(u"doc-elague")));
    EXPECT_FALSE(QFile::exists(anciens[0]));
    EXPECT_TRUE(QFile::exists(anciens[1]));
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kATraiter);
    Ferme();
    // Restored after the closing, so that the limit of 2 stays in force for everything this
    // controller does to the store.
    limite->MetsValeur(limiteInitiale);
    EXPECT_FALSE(QFile::exists(CheminEtat(u"doc-elague")));
    QFile::remove(anciens[1]);
}

TEST_F(EtatCorrection, TheIdentifiersOfADocument)
{
    QString const fichier = MoteurCorrecteur::DossierEtats() + QStringLiteral("/../document-existant.txt");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Cas {
        char const *nom;
        UniChaine uid;
        UniChemin chemin;
        bool multiDocument;
        std::vector<QString> attendus;
    };
    // The identity and the path are turned into identifiers in the same way. The expected lists
    // are ordered, with the agent's identity before the path.
    QString const hUid = QString(IdentificateurDocument(UniChaine(u"uid-1"), true));
    QString const hChemin = QString(IdentificateurDocument(UniChaine(fichier), true));
    Cas const cas[] = {
        {"nothing, documents without identity not kept", UniChaine(), UniChemin(), false, {}},
        {"the agent's identity", UniChaine(u"uid-1"), UniChemin(), false, {hUid}},
        {"an existing file", UniChaine(), UniChemin(fichier), false, {hChemin}},
        {"both", UniChaine(u"uid-1"), UniChemin(fichier), false, {hUid, hChemin}},
        {"a path that names no file", UniChaine(), UniChemin(QStringLiteral("/pas/de/fichier.odt")), false, {}},
        {"a folder correction", UniChaine(), UniChemin(fichier), true, {QStringLiteral("QuorvelCache")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        AgentTexteurEssai a(std::vector<std::u16string>{u"Un texte."});
        a.uid = c.uid;
        a.cheminDocument = c.chemin;
        // A controller of a single document marked as a folder's: a real
        // folder correction would lower the process's slice budget for good.
        CtrlCorrecteur ctrlSansFenetre(*MoteurCorrecteur::Contexte(), false);
        ctrlSansFenetre.estMultiDocument = c.multiDocument;
        ctrlSansFenetre.texteur = &a;
        std::vector<QString> obtenus;
        for (IdentificateurEtat const &id : ctrlSansFenetre.DonneIdentificateursDocument(2)) {
            obtenus.push_back(QString(id.identifiant));
            // None of these identifiers is a slot found by text; they all come from the identity,
            // the path or the folder case.
            EXPECT_FALSE(id.estEmplacement);
        }
        EXPECT_EQ(obtenus, c.attendus);
        // The agent is taken off before the controller is destroyed at the end of the iteration,
        // since it was never attached in the regular way.
        ctrlSansFenetre.texteur = nullptr;
    }
    QFile::remove(fichier);
}

// ---- The reader ----

// A record of the given version and ignored-records format, written byte by
// byte around one key; masks 0 leave the defaults.
std::vector<unsigned char> Enregistrement(int version, int format, std::vector<unsigned char> const &cle,
                                          std::string const &idPrisme, int32_t typePrisme, uint32_t actives,
                                          uint32_t affichees)
{
    // The order is version, path (from 4), text block without text (from 3), ignored records,
    // engine state, variant sets, then the two language masks (from 2). The damaged-record test
    // computes offsets from this order and from the 18-byte path, so a change here must be carried
    // over there.
    Octets o;
    o.i32(version);
    if (version >= 4)
        o.texte("/home/u/lettre.odt");
    if (version >= 3)
        o.i32(1).u8(0);
    // One prism with a single key: the prism's identifier, a 64-bit key count, then the key's
    // length, its bytes and its state.
    auto bloc = [&] {
        o.i32(1).texte(idPrisme).u64(1).elias(cle.size()).octets(cle).i32(3);
    };
    if (format == 3) {
        // Format 3 puts a type code in front of the same block. The reader is expected to take the
        // prism from that code, not from the identifier written in the block.
        o.i32(3).i32(1).i32(typePrisme);
        bloc();
    } else {
        o.i32(format);
        bloc();
    }
    o.i32(2).u8(0);  // the engine's empty state
    o.i32(2).u64(0); // no ignored variant set
    if (version >= 2)
        o.i32(2).i32(actives).i32(affichees);
    return o.v;
}

TEST_F(EtatCorrection, TheReaderTakesRecordsOfEveryVersionAndBothFormats)
{
    PrendsCle();
    Ouvre(kTexte);
    std::vector<unsigned char> const cle = OctetsCle();
    std::string const id = QString(UniChaine(FiltreCle()->DonneIdUnique())).toStdString();
    // The format-3 prism of the first type code that has one.
    int32_t type = 0;
    // The loop stops at the first code that decodes, so type and filtreType always belong
    // together. The assertion below rules out that no code between 1 and 13 did.
    Filtre const *filtreType = nullptr;
    for (int32_t t = 1; t <= 13 && filtreType == nullptr; ++t)
        if ((filtreType = CtrlCorr::DecodeTypeDetection(t)) != nullptr)
            type = t;
    ASSERT_NE(filtreType, nullptr);
    struct Cas {
        char const *nom;
        int version;
        int format;
        int languesActives;
        int languesAAfficher;
    };
    // The masks written are 2 and 2, different from the defaults 6 and 14, so a language block
    // that was ignored would show. Version 1 has no such block and must keep the defaults.
    Cas const cas[] = {
        {"version 1 (no languages)", 1, 4, 6, 14},
        {"version 2", 2, 4, 2, 2},
        {"version 3 (text block)", 3, 4, 2, 2},
        {"version 4 (path)", 4, 4, 2, 2},
        {"version 5", 5, 4, 2, 2},
        {"version 5, format 3", 5, 3, 2, 2},
        {"version 3, format 3", 3, 3, 2, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(kTexte, [&](AgentTexteurEssai &a) {
            a.etatParAgent = true;
            a.etatRecu = Enregistrement(c.version, c.format, cle, id, type, 2, 2);
        });
        EXPECT_TRUE(ctrl->raisonEtatRefuse.empty()) << ctrl->raisonEtatRefuse;
        Filtre const *attendu = c.format == 3 ? filtreType : FiltreCle();
        EXPECT_EQ(ctrl->DonneEtatCleIgnoree(attendu, Cle()), ElementLDD::kIgnoree);
        EXPECT_EQ(ctrl->languesActives, c.languesActives);
        EXPECT_EQ(ctrl->languesAAfficher, c.languesAAfficher);
        // With the key forgotten and the agent no longer keeping states, the closing hands nothing
        // over and the next case starts clean.
        ctrl->etatsGroupes.clear();
        agent->etatParAgent = false;
        Ferme();
    }
}

TEST_F(EtatCorrection, ADamagedRecordIsAppliedWholeOrNotAtAll)
{
    PrendsCle();
    Ouvre(kTexte);
    std::vector<unsigned char> const cle = OctetsCle();
    std::string const id = QString(UniChaine(FiltreCle()->DonneIdUnique())).toStdString();
    Ferme();
    // A well-formed record that each case then alters in one place. The prism type 0 is not
    // written in format 4.
    auto base = [&] { return Enregistrement(5, 4, cle, id, 0, 2, 2); };
    // The offset of the key count in a version 5, format 4 record.
    std::size_t const avantCles = 4 + 1 + 18 + 4 + 1 + 4 + 4 + 1 + id.size();
    auto avecTexte = [&](std::vector<unsigned char> texte) {
        Octets o;
        // The flag byte 1 announces a text, and the given bytes follow it as they are; the rest of
        // the record is taken over from the base, so only the text can cause a refusal.
        o.i32(5).texte("").i32(1).u8(1).octets(texte);
        std::vector<unsigned char> const b = base();
        // Everything after the version, path and text block of the base.
        o.v.insert(o.v.end(), b.begin() + 4 + 1 + 18 + 4 + 1, b.end());
        return o.v;
    };
    std::vector<unsigned char> grand;
    {
        // 10 MB of valid ignored records: the same key again and again.
        Octets o;
        o.i32(5).texte("").i32(1).u8(0).i32(4).i32(1).texte(id);
        // An entry takes one length byte, the key and a four-byte state, hence the size plus 5 for
        // a key shorter than 128 bytes. The count must equal the number of entries written, since
        // this record has to be accepted.
        uint64_t const n = (10u << 20) / (cle.size() + 5);
        o.u64(n);
        for (uint64_t k = 0; k < n; ++k)
            o.elias(cle.size()).octets(cle).i32(3);
        o.i32(2).u8(0).i32(2).u64(0).i32(2).i32(2).i32(2);
        grand = std::move(o.v);
    }
    // cleAttendue is looked at only when applique is true; a refused record goes through
    // VerifieRienApplique, which checks the default masks itself.
    struct Cas {
        char const *nom;
        std::vector<unsigned char> octets;
        bool applique;
        bool cleAttendue;
        int languesActives;
        int languesAAfficher;
    };
    std::vector<Cas> cas;
    cas.push_back({"empty", {}, false, false, 6, 14});
    for (int v : {0, 6}) {
        std::vector<unsigned char> o = base();
        // Only the low byte of the version changes and the rest stays a valid version 5 record, so
        // the refusal is due to the number alone.
        o[0] = static_cast<unsigned char>(v);
        cas.push_back({v == 0 ? "version 0" : "version 6", o, false, false, 6, 14});
    }
    for (int f : {2, 5})
        cas.push_back({f == 2 ? "format 2" : "format 5", Enregistrement(5, f, cle, id, 0, 2, 2), false, false, 6, 14});
    // A prism the engine does not know is no damage: its keys are dropped, but the record is
    // accepted and its languages are applied.
    cas.push_back({"unknown prism", Enregistrement(5, 4, cle, "pas-un-prisme", 0, 2, 2), true, false, 2, 2});
    {
        std::vector<unsigned char> o = base();
        // Eight bytes after the count starts comes the key length. It becomes 0x7F 0xFF, that is
        // 16,511, far more than the record has left; the extra byte is inserted because the
        // original length took one.
        o[avantCles + 8] = 0x40 | 0x3F; // a two-byte length far past the end
        o.insert(o.begin() + static_cast<long>(avantCles + 9), 0xFF);
        cas.push_back({"Elias length past the end", o, false, false, 6, 14});
    }
    {
        std::vector<unsigned char> o = base();
        // The last byte of the little-endian count, so 1 becomes 2^63 + 1. A reader must compare
        // the count with the bytes left before it reserves or multiplies anything.
        o[avantCles + 7] = 0x80; // 2^63 keys
        cas.push_back({"2^63 keys", o, false, false, 6, 14});
        std::vector<unsigned char> j = base();
        // The language block fills the last 12 bytes, so the byte just before it is the top one of
        // the number of variant sets.
        j[j.size() - 12 - 1] = 0x80; // 2^63 variant sets
        cas.push_back({"2^63 variant sets", j, false, false, 6, 14});
    }
    cas.push_back({"text that does not decompress",
                   avecTexte({0x8A, 0x90, 'n', 'o', 't', ' ', 'z', 'l', 'i', 'b', '!', '!'}), false, false, 6, 14});
    // Masks 3 and 18 carry bits that lie outside the defaults 6 and 14. Both masks fall back to
    // their defaults while the ignored key of the same record is kept.
    cas.push_back({"stray mask bits", Enregistrement(5, 4, cle, id, 0, 2 | 1, 2 | 0x10), true, true, 6, 14});
    {
        std::vector<unsigned char> o = base();
        // A record has to be consumed to its last byte: everything before the extra one is valid,
        // and it is still refused.
        o.push_back(0);
        cas.push_back({"a byte after the end", o, false, false, 6, 14});
    }
    cas.push_back({"10 MB of ignored records", grand, true, true, 2, 2});

    // Both sources are expected to apply the same rules. The identity is the same in both rounds
    // and etatParAgent decides where the bytes come from.
    for (bool parAgent : {true, false}) {
        for (Cas const &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (parAgent ? ", from the agent" : ", from a file"));
            JournalEssai journal;
            QString const chemin = CheminEtat(u"doc-abime");
            QFile::remove(chemin);
            if (!parAgent) {
                // The file object is closed at the end of this block, so its bytes are on disk
                // before the controller looks for them.
                QFile f(chemin);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(reinterpret_cast<char const *>(c.octets.data()), static_cast<qint64>(c.octets.size()));
            }
            Ouvre(kTexte, [&](AgentTexteurEssai &a) {
                a.uid = UniChaine(u"doc-abime");
                a.etatParAgent = parAgent;
                a.etatRecu = c.octets;
            });
            if (parAgent && c.octets.empty()) {
                // An agent with no state has nothing to give.
                EXPECT_FALSE(ctrl->etatLu);
            } else {
                // etatLu says that a state was found, not that it was accepted; an empty reason
                // for refusal tells the latter. An empty file therefore counts as read and
                // refused, unlike an empty state held by the agent.
                EXPECT_TRUE(ctrl->etatLu);
                EXPECT_EQ(ctrl->raisonEtatRefuse.empty(), c.applique) << ctrl->raisonEtatRefuse;
                std::vector<QString> const lignes = JournalEssai::Correcteur();
                // A refusal leaves exactly one journal line and an acceptance none. The key in the
                // record contains the word "arbers", so the check below makes sure that the
                // journal does not reveal the document's text.
                EXPECT_EQ(lignes.size(), c.applique ? 0u : 1u);
                for (QString const &l : lignes)
                    EXPECT_FALSE(l.contains(QStringLiteral("arbers")));
            }
            if (!c.applique) {
                VerifieRienApplique();
            } else {
                EXPECT_EQ(ctrl->DonneEtatCleIgnoree(FiltreCle(), Cle()), c.cleAttendue ? ElementLDD::kIgnoree : 0);
                EXPECT_EQ(ctrl->languesActives, c.languesActives);
                EXPECT_EQ(ctrl->languesAAfficher, c.languesAAfficher);
            }
            // What the case applied is withdrawn, so that the closing has no ignored key to save,
            // no read state to erase and no agent to hand one to. The file is then removed in any
            // case.
            ctrl->etatsGroupes.clear();
            ctrl->etatLu = false;
            agent->etatParAgent = false;
            Ferme();
            QFile::remove(chemin);
        }
    }
}

TEST_F(EtatCorrection, ARecordCutAtAnyByteChangesNothing)
{
    // A real record: a key ignored for the document, a detection ignored in
    // the engine, a forced language and shown languages.
    PrendsCle();
    Ouvre(kTexte);
    std::vector<Detection *> const d = Detections();
    ASSERT_FALSE(d.empty());
    ctrl->MetsEtatDetectionIgnoree(CleGroupeDetections{FiltreCle(), Cle()}, ElementLDD::kIgnoree);
    IgnoreDansMoteur(*d.front());
    ctrl->ctrlCorr->ForceLangue(eLangue::Anglais, std::nullopt);
    // Set directly on the field: it only has to differ from the default in the record, without
    // redrawing anything.
    ctrl->languesAAfficher = 2;
    // A variant set ignored as a whole.
    JeuDeVariantesImpl jeu(eLangue::Francais, 500, 1, nbk::ChaineN(std::u16string_view(u"clé")));
    // The row is created and deleted by the test, and the set it points to lives on the stack. It
    // is put in the controller's map just long enough for the record to include an ignored set.
    auto *ligne = new DetectionJeuDeVariantes(&jeu);
    ctrl->jeuxDeVariantes[&jeu] = ligne;
    ligne->MetsEtat(ElementLDD::kIgnoree, false, false);
    nbk::TamponMemoire t(256);
    ctrl->EcrisEtatCorrection(t);
    std::vector<unsigned char> const entier = OctetsDe(t);
    // The entry leaves the map before the row is deleted, so the controller is not left with a
    // dangling pointer when it closes.
    ctrl->jeuxDeVariantes.erase(&jeu);
    delete ligne;
    ctrl->etatsGroupes.clear();
    ctrl->languesAAfficher = 14;
    Ferme();

    // A new controller is needed: the former one still has the ignored detection and the forced
    // language in its engine, and VerifieRienApplique would fail on the first cut.
    Ouvre(kTexte);
    JournalEssai journal;
    // The cuts run from 0 bytes to one less than the whole, all on the same controller, so
    // anything a refused record left behind would also show.
    for (std::size_t n = 0; n < entier.size(); ++n) {
        // The buffer is created with a capacity of at least one byte, even for the cut that leaves
        // nothing.
        nbk::TamponMemoire coupe(std::max<std::size_t>(n, 1));
        coupe.Mets(entier.data(), n);
        ASSERT_FALSE(ctrl->LisEtatCorrectionDepuis(coupe, "test")) << "cut at " << n;
        VerifieRienApplique();
        // Stops at the first cut that changed something, since the same leftover would be reported
        // again for each of the following cuts.
        if (HasFailure())
            break;
    }
    nbk::TamponMemoire tout(entier.size());
    tout.Mets(entier.data(), entier.size());
    // The complete record is accepted by the same controller, which shows that the refusals above
    // came from the cuts and not from the content.
    ASSERT_TRUE(ctrl->LisEtatCorrectionDepuis(tout, "test")) << ctrl->raisonEtatRefuse;
    EXPECT_TRUE(ctrl->ctrlCorr->ADesDetectionsIgnorees());
    EXPECT_TRUE(ctrl->ctrlCorr->EstLangueChoisie(eLangue::Anglais, std::nullopt));
    EXPECT_EQ(ctrl->languesAAfficher, 2);
    ASSERT_EQ(ctrl->DonneJeuxIgnores().size(), 1u);
    JeuDeVariantes const *lu = ctrl->DonneJeuxIgnores().front();
    // The set that was read is another object, so it is compared by order: neither coming before
    // the other means that they are equivalent.
    EXPECT_FALSE(*lu < jeu);
    EXPECT_FALSE(jeu < *lu);
    ctrl->etatsGroupes.clear();
    ctrl->languesAAfficher = 14;
}

// A folder correction's engine keeps languages by zone, and its block then
// holds the zones: the record is read with the engine's flag, and refused as
// a single document's record.
TEST(EnregistrementEtatCorrection, AFolderCorrectionsRecordIsReadWithItsZones)
{
    // Shared because the writing callback below holds its own copy of the pointer, which keeps the
    // engine state alive for as long as the callback exists.
    auto moteur = std::make_shared<EtatDocumentCorrection>();
    moteur->MetsLanguesParZone(true);
    moteur->MajCheminsDocuments({{0, nbk::ChaineN(u"/doc/a.txt")}, {1, nbk::ChaineN(u"/doc/b.txt")}});
    // The language is forced on zone 1 alone, so reading it back for that zone shows that the
    // zones themselves were recorded.
    moteur->ForceLangue(eLangue::Anglais, 1, {});
    EtatCorrectionAEcrire etat;
    etat.etatMoteur = [moteur](nbk::FluxSortie &f) { moteur->EcrisEtatDocument(f); };
    etat.masqueActives = 2;
    nbk::TamponMemoire t(256);
    EnregistrementEtatCorrection::Ecris(t, etat, nullptr);
    EtatCorrectionLu lu;
    std::string raison;
    ASSERT_TRUE(EnregistrementEtatCorrection::Decode(t.PreteDonneesBrutes(), t.Taille(), nullptr, nullptr, true, lu,
                                                     raison))
        << raison;
    EXPECT_EQ(lu.masqueActives, 2u);
    EtatDocumentCorrection relu;
    // The flag must be set before reading, because it decides which form of the block is expected.
    relu.MetsLanguesParZone(true);
    // The decoder gives the engine block as start and end offsets in the record, not as a copy, so
    // the buffer must stay alive and unchanged while the cursor reads. The length is the
    // difference between the two offsets.
    CurseurBorne bloc(t.PreteDonneesBrutes() + lu.etatMoteur.first, lu.etatMoteur.second - lu.etatMoteur.first);
    EXPECT_TRUE(relu.LisEtatDocument(bloc));
    EXPECT_EQ(relu.DonneLangue(1), eLangue::Anglais);
    // The same bytes with the zone flag off: the record is valid in itself, and only the mismatch
    // with the kind of document makes it refused.
    EXPECT_FALSE(EnregistrementEtatCorrection::Decode(t.PreteDonneesBrutes(), t.Taille(), nullptr, nullptr, false, lu,
                                                      raison));
}

} // namespace
