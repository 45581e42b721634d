// The corrector's small texts (extracts, the document's title), the record of
// its highlights, the rest of its view settings (the panels' language, the
// lexical-fields word, the documents list's filters, a prism without options,
// the silence dialog's answer, the text format a document is read through),
// the removal of dropped displays from the window, what the rephrasing
// controller is told, and the renewal of the document link. On the staged
// French modules with the recording window, the test agent, and the folder
// agent over temporary files where documents come from disk.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Both overloads pass through QString to UTF-8 std::string, so a failed comparison prints readable
// text instead of a dump of UTF-16 units.
std::string S(UniChaine const &u) { return QString(u).toStdString(); }
std::string S(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

// What the corrector tells the rephrasing controller.
class ReformulationEnregistreuse : public CtrlReformulation {
public:
    // The base class keeps its link to the controller; the three overrides below only write down
    // what they are told, so a test can read the calls afterwards.
    explicit ReformulationEnregistreuse(CtrlCorrecteur &ctrl) : CtrlReformulation(ctrl) {}
    // An edit is noted as "edition debut fin texte", with the bounds as they were before the
    // replacement: an insertion at 8 gives "edition 8 8 ...".
    void NoteModificationFenetre(int debut, int fin, UniChaine const &texte) override
    {
        journal.push_back("edition " + std::to_string(debut) + " " + std::to_string(fin) + " " + S(texte));
    }
    void SuitSelectionFenetre(int debut, int fin) override
    {
        journal.push_back("selection " + std::to_string(debut) + " " + std::to_string(fin));
    }
    // Only the address is kept. The display may be destroyed right after this call, so the
    // recorded pointers are for comparing, not for reading through.
    void OublieAffichage(Affichage const *affichage) override { oublies.push_back(affichage); }

    // Edits and selections share one journal, so comparing the whole vector checks their order and
    // also that nothing else was told.
    std::vector<std::string> journal;
    std::vector<Affichage const *> oublies;
};

// Fixture for one corrector at a time over the recording window. Most tests open it with Ouvre on
// text zones; those that bring their own agent call Cree and attach it themselves, and must then
// detach and close before that agent goes out of scope.
class Correction : public ::testing::Test {
protected:
    // Without a language context no corrector can be made, so the test stops here. The analysis
    // slice is set on the class, before a controller exists.
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    // The corrector goes before the singletons of StockageReponse are released. Tests that already
    // closed it themselves come through Ferme a second time here.
    void TearDown() override
    {
        Ferme();
        StockageReponse::LibereSingletons();
    }

    // Makes the controller on the shared context and this window, with no agent attached yet.
    void Cree() { ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre); }
    // Opens a corrector on the given zones and returns once the display is finished, so a test can
    // read the window and the list of displays at once. A test that calls it again must call Ferme
    // first: the first line frees the previous agent, to which the earlier controller is still
    // attached.
    void Ouvre(std::vector<std::u16string> const &zones)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        Cree();
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }
    void Ferme() { soutien_quorvel::DetruisCorrecteur(ctrl); }
    std::u16string TexteFenetre() const { return soutien_quorvel::TexteFenetre(fenetre); }
    // Each shown display's text stands in the window at its place.
    void VerifiePlacesDesAffichages()
    {
        // The window is cut at the display's own offset, over the length of its text, so a place
        // wrong by a single character shows up as a different string. An offset beyond the end of
        // the text makes substr throw.
        for (Affichage *a : ctrl->affichagesAffiches) {
            std::u16string const attendu = a->DonneTexteAffiche().Texte();
            std::u16string const vue = fenetre.Texte().toStdU16String().substr(
                static_cast<std::size_t>(a->DonneDebutDansTexte()), attendu.size());
            EXPECT_EQ(S(vue), S(attendu)) << "display " << a->rangAffiche;
        }
    }

    // Members are destroyed in reverse order: the controller first, then the agent it reads, then
    // the window it writes to. Keep this order of declaration.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// One paragraph in itself; the second comes from another zone. The emoji is a surrogate pair at
// offsets 37 and 38, and the whole string is 44 UTF-16 units long. Changing the words shifts the
// cases computed from it.
std::u16string const kDeuxParagraphes = u"Les arbres sont grands. Il fait beau 😀 ici.";

} // namespace

// ---- Extracts and titles ----

TEST_F(Correction, LesExtraitsDuTexte)
{
    Ouvre({kDeuxParagraphes, u"Le jardin est vert."});
    int const longueur = fenetre.DonneLongueurTexte();
    // Offsets count UTF-16 units, as the window does, so the emoji takes two places.
    int const emoji = static_cast<int>(kDeuxParagraphes.find(u"😀"));
    int const saut = static_cast<int>(kDeuxParagraphes.size());
    // The window's paragraph marks between the two zones.
    int const jardin = static_cast<int>(fenetre.Texte().indexOf(QStringLiteral("Le jardin")));
    // indexOf gives -1 when the text is not found, and a second zone stuck to the first would
    // leave no marks to test; both stop the test here.
    ASSERT_GT(jardin, saut);
    // The marks between the zones are taken from the window, not assumed to be one, and the
    // expected extracts are built from that same run.
    std::u16string const marques = fenetre.Texte().mid(saut, jardin - saut).toStdU16String();
    ASSERT_EQ(marques.find_first_not_of(u'\r'), std::u16string::npos);
    // One blank for each mark: the replaced extract keeps the length of the original.
    std::u16string const blancs(marques.size(), u' ');
    struct Cas {
        char const *nom;
        int debut, fin, longueurMax;
        bool blancs;
        std::u16string attendu;
    };
    // A maximum of 0 means no limit, and a reversed or overflowing interval gives an empty text,
    // not a clamped one. The ellipsis comes on top of the limit: 0 to 10 cut at 3 gives "Les…".
    // From 35 to 39, a limit of 3 would fall between the halves of the emoji, so the cut moves
    // back to "u …"; a limit of 4 keeps the pair whole.
    for (Cas const &c : {
             Cas{"un intervalle vide", 4, 4, 0, false, u""},
             Cas{"à l'envers", 9, 4, 0, false, u""},
             Cas{"au-delà du texte", 4, longueur + 1, 0, false, u""},
             Cas{"avant le texte", -3, 5, 0, false, u""},
             Cas{"sans limite", 4, 10, 0, false, u"arbres"},
             Cas{"coupé", 0, 10, 3, false, u"Les…"},
             Cas{"coupé avant une paire de substitution", emoji - 2, emoji + 2, 3, false, u"u …"},
             Cas{"la paire entière", emoji - 2, emoji + 2, 4, false, u"u 😀"},
             Cas{"des sauts de ligne gardés", saut - 4, jardin + 3, 0, false, u"ici." + marques + u"Le "},
             Cas{"des sauts de ligne en blancs", saut - 4, jardin + 3, 0, true, u"ici." + blancs + u"Le "},
             Cas{"tout le texte", 0, longueur, 0, true, kDeuxParagraphes + blancs + u"Le jardin est vert."},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(S(ctrl->DonneExtraitTexte(c.debut, c.fin, c.longueurMax, c.blancs)), S(c.attendu));
    }
}

TEST_F(Correction, LeTexteEntreDesPhrasesDUnAutreDocumentVientDeSesPhrases)
{
    // Eighty short sentences: the extract of all of them is cut at 1000
    // characters, whether it is read from the window or from the sentences.
    std::u16string texte;
    // Fourteen characters eighty times, plus the last thirteen, make 1133: enough to pass the
    // limit of 1000.
    for (int i = 0; i < 80; ++i)
        texte += u"Le chat dort. ";
    texte += u"Il fait beau.";
    Ouvre({texte});
    // The cases need a first, a second and a distinct last display.
    ASSERT_GE(ctrl->affichagesAffiches.Taille(), 3u);
    Affichage *premier = ctrl->affichagesAffiches[0];
    Affichage *deuxieme = ctrl->affichagesAffiches[1];
    Affichage *dernier = ctrl->affichagesAffiches[ctrl->affichagesAffiches.Taille() - 1];
    struct Cas {
        char const *nom;
        Affichage *a;
        Affichage *b;
        int debut, fin;
    };
    int const fin = fenetre.DonneLongueurTexte();
    // The three cases lie within one sentence, across the border of two, and over the whole text,
    // where the cut applies. Offsets are those of the window in both readings.
    for (Cas const &c : {Cas{"dans une phrase", premier, premier, 3, 8},
                         Cas{"sur deux phrases", premier, deuxieme, 4, deuxieme->DonneDebutDansTexte() + 4},
                         Cas{"tout, coupé", premier, dernier, 0, fin}}) {
        SCOPED_TRACE(c.nom);
        // The same question is asked twice. With 0 the answer can be read from the window; with 7
        // the displays no longer belong to the current document, and their own sentences must give
        // the same text.
        ctrl->documentCourant = 0;
        UniChaine const fenetreSeule = ctrl->DonneTexteEntreAffichages(c.a, c.b, c.debut, c.fin);
        ctrl->documentCourant = 7;
        UniChaine const phrases = ctrl->DonneTexteEntreAffichages(c.a, c.b, c.debut, c.fin);
        EXPECT_EQ(S(phrases), S(fenetreSeule));
        // 1000 characters kept, plus one for the ellipsis.
        EXPECT_LE(phrases.Longueur(), 1001);
    }
    ctrl->documentCourant = 7;
    EXPECT_EQ(ctrl->DonneTexteEntreAffichages(premier, dernier, 0, fin).Texte().back(), u'…');
    // A missing display or an empty interval gives an empty text, even when the other arguments
    // are good.
    EXPECT_TRUE(ctrl->DonneTexteEntreAffichages(nullptr, dernier, 0, fin).EstVide());
    EXPECT_TRUE(ctrl->DonneTexteEntreAffichages(premier, dernier, 5, 5).EstVide());
    // The current document is put back before the fixture closes the corrector, which has no
    // document 7.
    ctrl->documentCourant = 0;
}

TEST_F(Correction, LeNomDuDocumentPourLeTitre)
{
    // 52 characters, two more than the title keeps: the expected title is the first 50 followed by
    // the ellipsis.
    std::u16string const texte51 = u"Les arbres du jardin sont grands et verts en été ici";
    ASSERT_EQ(texte51.size(), 52u);
    struct Cas {
        char const *nom;
        std::u16string texte;
        char16_t const *nomDocument;
        char16_t const *application;
        std::u16string attendu;
    };
    // Without a name the title comes from the text, with a paragraph break turned into a blank.
    // With a name, the part from the last dot is dropped only for the Microsoft application, so
    // "rapport.final.docx" becomes "rapport.final". A name whose only dot comes first stays whole,
    // as cutting there would leave nothing.
    for (Cas const &c : {
             Cas{"sans nom, un texte court", u"Il fait beau.", u"", u"", u"Il fait beau."},
             Cas{"sans nom, un texte long", texte51, u"", u"", texte51.substr(0, 50) + u"…"},
             Cas{"sans nom, deux paragraphes", u"Il pleut.\nIl vente.", u"", u"", u"Il pleut. Il vente."},
             Cas{"un nom chez Microsoft", u"Il fait beau.", u"rapport.final.docx", u"Microsoft Word",
                 u"rapport.final"},
             Cas{"un nom ailleurs", u"Il fait beau.", u"rapport.final.docx", u"LibreOffice Writer",
                 u"rapport.final.docx"},
             Cas{"un nom qui commence par le point", u"Il fait beau.", u".profil", u"Microsoft Word", u".profil"},
         }) {
        SCOPED_TRACE(c.nom);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{c.texte});
        // Name and application are set before the agent is attached, so they are in place from the
        // controller's first question.
        agent->nomDocument = UniChaine(c.nomDocument);
        agent->nomApplication = UniChaine(c.application);
        Cree();
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        EXPECT_EQ(S(ctrl->DonneNomDocumentPourTitre()), S(c.attendu));
        // Once detached there is no document to name, and the title is empty even though the
        // corrector still exists.
        ctrl->DetacheTexteur();
        EXPECT_TRUE(ctrl->DonneNomDocumentPourTitre().EstVide());
        // The next turn replaces the agent, so the corrector attached to this one has to be gone
        // by then.
        Ferme();
    }
}

// ---- Highlights ----

TEST_F(Correction, LaTenueDesSurlignages)
{
    // Three sentences, one display each: the middle one is erased on its own, with a neighbour on
    // both sides to show what must stay.
    Ouvre({u"Les arbres sont grands. Il fait beau ici. Le jardin est vert."});
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 3u);
    Affichage *deuxieme = ctrl->affichagesAffiches[1];
    int const d = deuxieme->DonneDebutDansTexte();
    int const f = ctrl->affichagesAffiches[2]->DonneDebutDansTexte();
    OptionsSurlignage const options;
    // One highlight in the first sentence, one inside the second, one that ends at the second's
    // start, and one in the third. They stay four separate entries in the order they were added.
    ctrl->SurligneIntervalle(4, 10, CtrlCorrecteur::kSansCouleur, options, nullptr);
    ctrl->SurligneIntervalle(d + 3, d + 7, CtrlCorrecteur::kSansCouleur, options, nullptr);
    // Ending where the second sentence starts: it only touches it.
    ctrl->SurligneIntervalle(d - 4, d, CtrlCorrecteur::kSansCouleur, options, nullptr);
    ctrl->SurligneIntervalle(f + 1, f + 3, CtrlCorrecteur::kSansCouleur, options, nullptr);
    ASSERT_EQ(ctrl->intervallesSurlignes.size(), 4u);

    IntervalleCollecte trouve;
    // A filter is put in beforehand, so that finding null afterwards proves the search cleared it
    // for a plain highlight.
    trouve.filtre = Prisme::FiltreStyle();
    // The question covers one character, d + 5 to d + 6, yet the answer gives the bounds of the
    // whole highlight, d + 3 to d + 7.
    EXPECT_TRUE(ctrl->TrouveIntervalleMarqueOuSurligne(nullptr, d + 5, d + 6, trouve));
    EXPECT_EQ(trouve.debut, d + 3);
    EXPECT_EQ(trouve.fin, d + 7);
    EXPECT_EQ(trouve.filtre, nullptr);
    // Limiting the search to the second display does not widen it: d + 8 lies past the end of the
    // highlight at d + 7.
    EXPECT_FALSE(ctrl->TrouveIntervalleMarqueOuSurligne(deuxieme, d + 8, d + 9, trouve));
    // Touching is not overlapping.
    EXPECT_FALSE(ctrl->TrouveIntervalleMarqueOuSurligne(nullptr, 10, 11, trouve));

    fenetre.ViderJournal();
    ctrl->EffaceSurlignagesAffichages(deuxieme, deuxieme);
    // The range erased in the window runs over the sentence and its final paragraph marks, which
    // are not part of the shown text's length.
    int const finDeuxieme = d + deuxieme->DonneTexteAffiche().Longueur() + deuxieme->DonneNbRCFinaux();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SurligneIntervalle %1 %2 0").arg(d).arg(finDeuxieme)));
    // Only the highlight that overlaps the sentence leaves the record. The one from d - 4 to d
    // merely touches its start and stays.
    EXPECT_EQ(ctrl->intervallesSurlignes,
              (std::vector<std::pair<int32_t, int32_t>>{{4, 10}, {d - 4, d}, {f + 1, f + 3}}));
    EXPECT_EQ(ctrl->affichagesLies, (std::set<int32_t>{1}));
    EXPECT_FALSE(ctrl->selectionEnCours);

    // Two null displays stand for everything: the window gets the range -1 to -1 and both records
    // are emptied.
    ctrl->EffaceSurlignagesAffichages(nullptr, nullptr);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SurligneIntervalle -1 -1 0")));
    EXPECT_TRUE(ctrl->intervallesSurlignes.empty());
    EXPECT_TRUE(ctrl->affichagesLies.empty());
    EXPECT_TRUE(fenetre.Surlignements().empty());

    // In a folder correction, the current document's own list is searched.
    ctrl->estMultiDocument = true;
    ctrl->documentCourant = 0;
    // This highlight is recorded while document 0 is current. The same question fails under
    // document 3, whose own list holds nothing.
    ctrl->SurligneIntervalle(4, 10, CtrlCorrecteur::kSansCouleur, options, nullptr);
    EXPECT_TRUE(ctrl->TrouveIntervalleMarqueOuSurligne(nullptr, 5, 6, trouve));
    ctrl->documentCourant = 3;
    EXPECT_FALSE(ctrl->TrouveIntervalleMarqueOuSurligne(nullptr, 5, 6, trouve));
    // Both fields go back to the state of a single document before the corrector is closed.
    ctrl->documentCourant = 0;
    ctrl->estMultiDocument = false;
}

TEST_F(Correction, LesMarquesDUnIntervalleSontBorneesAuTexte)
{
    Ouvre({u"Les arbres sont grands."});
    int const longueur = fenetre.DonneLongueurTexte();
    // The window's answers to queries aside.
    auto const ordres = [&] {
        // The journal also holds the queries made to the window, whose names start with "Donne".
        // They are dropped so the lists below compare just the orders, in their exact sequence.
        QStringList l = fenetre.Journal();
        l.removeIf([](QString const &ligne) { return ligne.startsWith(QStringLiteral("Donne")); });
        return l;
    };
    fenetre.ViderJournal();
    // An end 50 characters past the text is brought back to its length before the window hears of
    // it. With true the interval is highlighted, and no analysis interval is sent.
    ctrl->ActualiseMarquesIntervalle(4, longueur + 50, true);
    EXPECT_EQ(ordres(), (QStringList{QStringLiteral("ActualiseMarques 4 %1").arg(longueur),
                                              QStringLiteral("SurligneIntervalle 4 %1 1").arg(longueur)}));
    fenetre.ViderJournal();
    // With false the highlight is taken off, and the interval is then sent as the one being
    // analysed.
    ctrl->ActualiseMarquesIntervalle(2, 6, false);
    EXPECT_EQ(ordres(), (QStringList{QStringLiteral("ActualiseMarques 2 6"),
                                              QStringLiteral("SurligneIntervalle 2 6 0"),
                                              QStringLiteral("IntervalleAnalyse 2 6")}));
}

// ---- View settings ----

TEST_F(Correction, LaLangueDesPanneauxEtLeMotDesChampsLexicaux)
{
    Ouvre({u"La maison est grande."});
    // A valid language is set first, so that each refusal below can be seen to leave it in place.
    EXPECT_TRUE(ctrl->MetsLangueCourante(eLangue::Francais));
    EXPECT_EQ(ctrl->langueCourante, eLangue::Francais);
    struct Cas {
        char const *nom;
        eLangue langue;
    };
    // No language, a value above the list and a negative one are all refused with false.
    for (Cas const &c : {Cas{"aucune", eLangue::Invalide}, Cas{"hors des langues", static_cast<eLangue>(77)},
                         Cas{"négative", static_cast<eLangue>(-3)}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(ctrl->MetsLangueCourante(c.langue));
        EXPECT_EQ(ctrl->langueCourante, eLangue::Francais);
    }

    // Without a word result only the text is kept; there are no identifiers to go with it.
    ctrl->MetsMotChampsLexicaux(nullptr, UniChaine(u"maison"));
    EXPECT_EQ(S(ctrl->motChampsLexicaux), "maison");
    EXPECT_TRUE(ctrl->idMotsChampsLexicaux.empty());
    // With the engine's word result, when the lexical interface is there.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        ctrl->rovavo != nullptr
            ? ctrl->rovavo->DonneMeilleurMotResultat(UniChaine(u"maison"), 1u << static_cast<int>(eLangue::Francais))
            : nullptr);
    if (mot != nullptr) {
        // The identifier of the result becomes the current word, and it is also a member of the
        // set of identifiers.
        ctrl->MetsMotChampsLexicaux(mot.get(), UniChaine(u"maison"));
        EXPECT_EQ(ctrl->idMotChampsLexicaux, mot->DonneIdMot());
        EXPECT_EQ(ctrl->idMotsChampsLexicaux.count(mot->DonneIdMot()), 1u);
    }
    // A new word forgets the previous one's.
    ctrl->MetsMotChampsLexicaux(nullptr, UniChaine(u"jardin"));
    EXPECT_TRUE(ctrl->idMotsChampsLexicaux.empty());
    // The single identifier returns to its default value along with the set; otherwise "jardin"
    // would keep the identifier of "maison".
    EXPECT_EQ(ctrl->idMotChampsLexicaux, IdMot());
}

TEST_F(Correction, UnPrismeSansOptionEtLaReponseDuDialogueTaire)
{
    Ouvre({u"La maison est grande."});
    fenetre.ViderJournal();
    // A null prism is ignored: not one line reaches the window.
    ctrl->ChoisisPrismeSansOption(nullptr);
    EXPECT_TRUE(fenetre.Journal().isEmpty());
    ctrl->ChoisisPrismeSansOption(Prisme::FiltreStyle());
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SelectionnePrisme")));

    AppliEnregistreuse appli;
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    Reglage const *reglage = contexte.DonneReglagesLing().ReglageCorrGeneral(ReglagesLing::typReglageCorrGeneral(0));
    ASSERT_NE(reglage, nullptr);
    // The identifier must lead back to the same setting. Checked here, so that a failure of the
    // last case below points at the dialog's answer and not at the lookup.
    ASSERT_EQ(DonneReglage(static_cast<ContextePerso const &>(contexte), reglage->DonneId()), reglage);
    struct Cas {
        char const *nom;
        int reponse;
        IdReglage id;
        bool ouvre;
    };
    // Opening the preferences takes both the setting's own button and an identifier that is known.
    // Another button, "Oui" or a default identifier leaves the application's journal empty.
    for (Cas const &c : {Cas{"un autre bouton", 0x20000, reglage->DonneId(), false},
                         Cas{"Oui", 128, reglage->DonneId(), false},
                         Cas{"un réglage inconnu", CtrlCorrecteur::kBoutonReglageCmdTaire, IdReglage(), false},
                         Cas{"le bouton du réglage", CtrlCorrecteur::kBoutonReglageCmdTaire, reglage->DonneId(), true}}) {
        SCOPED_TRACE(c.nom);
        appli.ViderJournal();
        ctrl->TraiteReponseDialogueCmdTaire(c.reponse, c.id);
        EXPECT_EQ(appli.Journal().size(), c.ouvre ? 1 : 0);
        // EXPECT lets the test go on after a failure, so an empty journal must be ruled out before
        // front().
        if (c.ouvre && !appli.Journal().isEmpty()) {
            EXPECT_EQ(appli.Journal().front(),
                      QStringLiteral("OuvrePreferencesSurReglage %1 0").arg(QString(reglage->DonneCle(u'/'))));
        }
    }
}

TEST_F(Correction, LeFormatDuTexteVautALaProchaineLecture)
{
    // The agent hands over the markup as plain text, so the tags show in the window. "arbers" is
    // misspelt on purpose and serves as a landmark on both sides of the filter.
    std::u16string const html = u"<p>Les <b>arbers</b> du jardin.</p>";
    Ouvre({html});
    EXPECT_EQ(S(TexteFenetre()), S(html));
    // Refused: an unknown format, while a batch runs; nothing is read again.
    int const lectures = agent->nbLectures;
    EXPECT_FALSE(ctrl->MetsFormatTexte(9));
    EXPECT_FALSE(ctrl->MetsFormatTexte(-1));
    ctrl->occupay = true;
    EXPECT_FALSE(ctrl->MetsFormatTexte(AgentTexteur::kFormatHtml));
    ctrl->occupay = false;
    EXPECT_EQ(agent->nbLectures, lectures);
    EXPECT_EQ(S(TexteFenetre()), S(html));

    // An accepted format starts a new reading, whose result is in the window only after the wait.
    ASSERT_TRUE(ctrl->MetsFormatTexte(AgentTexteur::kFormatHtml));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_GT(agent->nbLectures, lectures);
    EXPECT_EQ(TexteFenetre().find(u"<b>"), std::u16string::npos) << S(TexteFenetre());
    EXPECT_NE(TexteFenetre().find(u"arbers"), std::u16string::npos);
    // The choice is stored in the agent's wrapper, under document 0, not just in the view.
    EXPECT_EQ(ctrl->DonneEnveloppeTexteur()->DonneFormatTexteDocument(0), AgentTexteur::kFormatHtml);
    // Back to plain text: the tags are read again.
    ASSERT_TRUE(ctrl->MetsFormatTexte(AgentTexteur::kFormatAucun));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(S(TexteFenetre()), S(html));
    // Without agent, nothing.
    ctrl->DetacheTexteur();
    EXPECT_FALSE(ctrl->MetsFormatTexte(AgentTexteur::kFormatHtml));
}

TEST_F(Correction, LeFormatDuTexteEstCeluiDeLEnveloppeDeLAgent)
{
    // The application's wrapper of the agent chose HTML before the
    // correction: the first read already filters the markup; the view's
    // choice goes back into the wrapper.
    std::u16string const html = u"<p>Les <b>arbers</b> du jardin.</p>";
    // The wrapper takes ownership of the agent on the next line, so nothing here deletes it.
    auto *essai = new AgentTexteurEssai(std::vector<std::u16string>{html});
    AgentTexteur enveloppe{std::unique_ptr<InterfaceQuorvelAgentTexteur>(essai)};
    // Set before the corrector exists: the first reading has to take the format from the wrapper.
    enveloppe.MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    Cree();
    ctrl->AttacheAgentTexteur(enveloppe);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // The controller works on the caller's wrapper itself, not on a copy. The format chosen
    // further down is therefore found again in this local object.
    EXPECT_EQ(ctrl->DonneEnveloppeTexteur(), &enveloppe);
    EXPECT_EQ(TexteFenetre().find(u"<b>"), std::u16string::npos) << S(TexteFenetre());
    ASSERT_TRUE(ctrl->MetsFormatTexte(AgentTexteur::kFormatAucun));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(enveloppe.DonneFormatTexteDocument(0), AgentTexteur::kFormatAucun);
    EXPECT_EQ(S(TexteFenetre()), S(html));
    // The wrapper is a local and dies before TearDown runs, so the controller has to let go of it
    // and be closed within the test.
    ctrl->DetacheTexteur();
    EXPECT_NE(ctrl->DonneEnveloppeTexteur(), &enveloppe);
    Ferme();
}

TEST_F(Correction, LeFormatDUnFichierDuDossierEtSaCorrection)
{
    // A file of markup with a .txt name: read as text until the user chooses
    // HTML; then a correction lands between the tags, and the saved file
    // keeps them.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath(QStringLiteral("page.txt"));
    QString const original = QStringLiteral("<p>Les <b>arbers</b> du jardin sont grands.</p>");
    soutien_quorvel::EcrisFichier(chemin, original.toUtf8());
    // Declared after the temporary folder, the agent is destroyed before the folder is deleted.
    TexteurMultiDocument dossierAgent(UniChaine(u"CorrectionMultiDocument"), UniChaine(dossier.path()));
    ASSERT_TRUE(dossierAgent.EtablisLien(UniChaine(), UniChaine(), 0));
    Cree();
    ctrl->AttacheTexteur(&dossierAgent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // The .txt name alone does not start the filter: the window shows the file's content, tags
    // included.
    ASSERT_EQ(QString::fromStdU16String(TexteFenetre()), original);
    ASSERT_TRUE(ctrl->MetsFormatTexte(AgentTexteur::kFormatHtml));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    std::u16string const vue = TexteFenetre();
    EXPECT_EQ(vue.find(u"<p>"), std::u16string::npos) << S(vue);

    Affichage *trouve = nullptr;
    int jeton = -1;
    // The cursor returns to the first display and the current detection is forgotten, so the walk
    // below starts at the beginning of the text.
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    // Each step selects the next detection in the window. The loop stops at the one that covers
    // "arbers", or when there is no next one, and the assertion after it then fails.
    while (trouve == nullptr && ctrl->VaADetectionSuivante()) {
        int position = 0, ancre = 0;
        fenetre.DonneSelection(position, ancre);
        // The selection may run either way, so its start is the smaller bound and its length the
        // absolute difference.
        if (fenetre.Texte().mid(std::min(position, ancre), std::abs(position - ancre)) == QStringLiteral("arbers")) {
            // Display and detection index are kept together, since the index has meaning only
            // within that display.
            trouve = ctrl->DonneAffichageCourant();
            jeton = ctrl->indiceDetectionCourante;
        }
    }
    ASSERT_NE(trouve, nullptr) << "no detection over arbers";
    ASSERT_TRUE(trouve->AppliqueCorrection(jeton, true, false, {}, nullptr, nullptr));
    // The expected text is the original with one word changed. It proves that an offset in the
    // filtered text was carried back to the right place between the tags.
    QString const corrige = QString(original).replace(QStringLiteral("arbers"), QStringLiteral("arbres"));
    // Checked first in the agent's memory, then on disk after saving, which tells a wrong
    // correction from a wrong save.
    EXPECT_EQ(dossierAgent.DonneDocument(0)->DonneTexte(), corrige);
    ASSERT_TRUE(dossierAgent.EnregistreTousLesDocuments());
    EXPECT_EQ(soutien_quorvel::LisFichier(chemin), corrige.toUtf8());
    // The folder agent is a local of this test: detach and close before it is destroyed.
    ctrl->DetacheTexteur();
    Ferme();
}

TEST_F(Correction, LesFiltresDeLaListeDesDocuments)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The subfolder has to exist before a file can be written into it.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("notes")));
    for (char const *nom : {"lettre.txt", "rapport.txt", "notes/bilan.txt"})
        soutien_quorvel::EcrisFichier(dossier.filePath(QString::fromUtf8(nom)), QByteArray("Il fait beau."));
    TexteurMultiDocument dossierAgent(UniChaine(u"CorrectionMultiDocument"), UniChaine(dossier.path()));
    ASSERT_TRUE(dossierAgent.EtablisLien(UniChaine(), UniChaine(), 0));
    Cree();
    ctrl->AttacheTexteur(&dossierAgent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // The documents by the end of their paths.
    auto const indexDe = [&](QString const &fin) {
        for (int i = 0; i < 3; ++i)
            if (QString(dossierAgent.DonneCheminRelatifDocumentIndex(i)).endsWith(fin))
                return i;
        return -1;
    };
    int const lettre = indexDe(QStringLiteral("lettre.txt"));
    int const rapport = indexDe(QStringLiteral("rapport.txt"));
    int const bilan = indexDe(QStringLiteral("bilan.txt"));
    ASSERT_GE(std::min({lettre, rapport, bilan}), 0);
    struct Cas {
        char const *nom;
        CtrlCorrecteur::FiltresListeMultiDoc filtres;
        std::vector<int> passent;
    };
    using F = CtrlCorrecteur::FiltresListeMultiDoc;
    // An empty filter lets everything through, and so does a kind or language outside the known
    // values. "RAPP" finds rapport.txt whatever the case, and "notes" keeps the file in that
    // folder. Kinds 2 and 3 keep nothing, since these files have just been read, neither changed
    // nor locked.
    for (Cas const &c : {
             Cas{"sans filtre", F{}, {lettre, rapport, bilan}},
             Cas{"un nom, la casse ignorée", F{0, 0, UniChaine(u"RAPP"), UniChemin()}, {rapport}},
             Cas{"un dossier", F{0, 0, UniChaine(), UniChemin(std::u16string_view(u"notes"))}, {bilan}},
             Cas{"non enregistrés", F{2, 0, UniChaine(), UniChemin()}, {}},
             Cas{"verrouillés", F{3, 0, UniChaine(), UniChemin()}, {}},
             Cas{"un genre inconnu", F{42, 0, UniChaine(), UniChemin()}, {lettre, rapport, bilan}},
             Cas{"un genre négatif", F{-5, 0, UniChaine(), UniChemin()}, {lettre, rapport, bilan}},
             Cas{"une langue inconnue", F{0, 99, UniChaine(), UniChemin()}, {lettre, rapport, bilan}},
         }) {
        SCOPED_TRACE(c.nom);
        fenetre.ViderJournal();
        ctrl->MetsFiltresListeMultiDoc(c.filtres, true);
        std::vector<int> passent;
        for (int i = 0; i < 3; ++i)
            if (ctrl->DocumentPasseFiltresVueMultiDoc(i))
                passent.push_back(i);
        std::vector<int> attendus = c.passent;
        // The cases list indexes in the order of the names, while the loop above collects them in
        // ascending order.
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(passent, attendus);
        // The work zones are shown only while the current document passes the filters, so a filter
        // that keeps nothing hides them.
        bool const courantPasse = std::find(attendus.begin(), attendus.end(), ctrl->documentCourant) != attendus.end();
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MontreZonesDeTravail %1").arg(courantPasse ? 1 : 0)));
    }
    // The empty filter is put back before the agent is detached.
    ctrl->MetsFiltresListeMultiDoc(F{}, false);
    ctrl->DetacheTexteur();
    Ferme();
}

// ---- Displays removed from the window ----

TEST_F(Correction, LesAffichagesRetiresQuittentLaFenetre)
{
    // Each sentence but the last carries its blank, so the expected text is a plain joining of the
    // pieces kept.
    std::vector<std::u16string> const phrases = {u"Le chat dort. ", u"Il fait beau. ", u"La porte est ouverte. ",
                                                 u"Le jardin est vert. ", u"Il pleut."};
    std::u16string texte;
    for (std::u16string const &p : phrases)
        texte += p;
    struct Cas {
        char const *nom;
        std::vector<std::pair<int32_t, int32_t>> plages;
        std::vector<int> restent;
    };
    // Ranges are pairs of display indexes with both ends included: {2, 3} removes two sentences.
    // {3, 9} goes past the list of five and removes just 3 and 4. With no range, everything stays.
    for (Cas const &c : {
             Cas{"une au milieu", {{1, 1}}, {0, 2, 3, 4}},
             Cas{"la première et deux au milieu", {{0, 0}, {2, 3}}, {1, 4}},
             Cas{"la dernière", {{4, 4}}, {0, 1, 2, 3}},
             Cas{"des plages au-delà de la liste", {{3, 9}}, {0, 1, 2}},
             Cas{"aucune", {}, {0, 1, 2, 3, 4}},
         }) {
        SCOPED_TRACE(c.nom);
        Ouvre({texte});
        // One display per sentence: without this the indexes in the cases would not match the
        // displays.
        ASSERT_EQ(ctrl->affichagesAffiches.Taille(), phrases.size());
        auto reformulation = std::make_shared<ReformulationEnregistreuse>(*ctrl);
        ctrl->reformulation = reformulation;
        CtrlCorrecteur::SuppressionAffichages suppression;
        suppression.plages = c.plages;
        std::vector<Affichage *> restants;
        for (int i : c.restent)
            restants.push_back(ctrl->affichagesAffiches[static_cast<uint64_t>(i)]);
        // The displays to destroy are those not kept, in the order of the list. They must agree
        // with the ranges, as both describe the same removal.
        for (uint64_t i = 0; i < ctrl->affichagesAffiches.Taille(); ++i)
            if (std::find(restants.begin(), restants.end(), ctrl->affichagesAffiches[i]) == restants.end())
                suppression.aDetruire.push_back(ctrl->affichagesAffiches[i]);
        // Addresses are copied before the call, which empties aDetruire. They are compared
        // afterwards and not followed.
        std::vector<Affichage const *> const detruits(suppression.aDetruire.begin(), suppression.aDetruire.end());
        fenetre.ViderJournal();
        ctrl->RetireAffichagesSupprimes(suppression);

        std::u16string attendu;
        for (int i : c.restent)
            attendu += phrases[static_cast<std::size_t>(i)];
        // The last sentence kept ends the text: its blank is its own.
        EXPECT_EQ(S(TexteFenetre()), S(attendu));
        ASSERT_EQ(ctrl->affichagesAffiches.Taille(), restants.size());
        for (std::size_t i = 0; i < restants.size(); ++i) {
            // The displays kept are the same objects, in the same order, renumbered from 0: after
            // removing index 1, the former 2 has rank 1.
            EXPECT_EQ(ctrl->affichagesAffiches[i], restants[i]);
            EXPECT_EQ(restants[i]->rangAffiche, static_cast<int>(i));
        }
        VerifiePlacesDesAffichages();
        // The text timer is stopped when something is removed, and left alone when the list of
        // ranges is empty.
        EXPECT_EQ(fenetre.ARecu(QStringLiteral("ArreteMinuterieTexte")), !detruits.empty());
        // The controller announces the displays from last to first, so the record is read
        // backwards to compare it with the list order.
        std::vector<Affichage const *> oublies(reformulation->oublies.rbegin(), reformulation->oublies.rend());
        EXPECT_EQ(oublies, detruits);
        EXPECT_TRUE(suppression.aDetruire.empty());
        ctrl->reformulation.reset();
        Ferme();
    }
}

// ---- What the rephrasing controller is told, and the document link ----

TEST_F(Correction, UneEditionEtLaSelectionSontDitesALaReformulation)
{
    std::u16string const texte = u"Le chat dort. Il fait beau.";
    Ouvre({texte});
    auto reformulation = std::make_shared<ReformulationEnregistreuse>(*ctrl);
    ctrl->reformulation = reformulation;
    // "dort" starts at 8, so the five characters typed go in at 8, 9, 10, 11 and 12.
    int const p = static_cast<int>(texte.find(u"dort"));
    std::u16string const tape = u"bien ";
    for (std::size_t i = 0; i < tape.size(); ++i) {
        int const q = p + static_cast<int>(i);
        UniChaine const car(std::u16string(1, tape[i]));
        // One keystroke in its three steps: the controller is asked first, the window then
        // changes, and the controller is told last.
        ASSERT_TRUE(ctrl->AccepteModificationFenetre(q, q, car));
        fenetre.RemplaceIntervalle(q, q, car, true);
        ctrl->NoteModificationFenetre(q, q, car);
    }
    // Typing alone tells the rephrasing nothing; the edit waits for the selection to change.
    EXPECT_TRUE(reformulation->journal.empty());
    // The first selection change only marks that one came; the edit is
    // written back all the same.
    fenetre.MetsSelection(p + 5, p + 5);
    ctrl->SelectionFenetreAChange();
    // Five keystrokes arrive as a single edit, "edition 8 8 bien ", at the place where typing
    // began.
    EXPECT_EQ(reformulation->journal, (std::vector<std::string>{"edition " + std::to_string(p) + " " +
                                                                 std::to_string(p) + " bien "}));
    EXPECT_EQ(agent->Zone(0).Texte(), u"Le chat bien dort. Il fait beau.");
    // The edited text must be analysed again before the selection is tested; the journal is then
    // cleared so that it holds the selection alone.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    reformulation->journal.clear();
    fenetre.MetsSelection(3, 7);
    ctrl->SelectionFenetreAChange();
    EXPECT_EQ(reformulation->journal, (std::vector<std::string>{"selection 3 7"}));
    // While a batch runs, the selection is not followed.
    reformulation->journal.clear();
    // The flag is raised for this one call and lowered at once, so that it does not hold back the
    // closing of the corrector.
    ctrl->occupay = true;
    ctrl->SelectionFenetreAChange();
    ctrl->occupay = false;
    EXPECT_TRUE(reformulation->journal.empty());
    ctrl->reformulation.reset();
}

TEST_F(Correction, LeLienAvecLeDocumentRenouveleALaSelection)
{
    std::u16string const texte = u"Le chat dort. Il fait beau.";
    Ouvre({texte});
    // The first selection change is only taken note of, so it is spent here; the following ones do
    // the work under test.
    ctrl->SelectionFenetreAChange();
    ASSERT_TRUE(ctrl->premiereSelectionRecue);
    // A re-read asked for: the document's new text reaches the window.
    std::u16string const nouveau = u"Le chien dort. Il fait beau.";
    agent->ModifieZone(0, nouveau);
    ctrl->resynchronisationDemandee = true;
    ctrl->SelectionFenetreAChange();
    // The request is used up within the call itself, before the analysis of the new text is
    // finished.
    EXPECT_FALSE(ctrl->resynchronisationDemandee);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(S(TexteFenetre()), S(nouveau));
    // Asked again with the document unchanged: it is not read.
    int const lectures = agent->nbLectures;
    ctrl->resynchronisationDemandee = true;
    ctrl->SelectionFenetreAChange();
    EXPECT_EQ(agent->nbLectures, lectures);
    EXPECT_TRUE(ctrl->documentModifiable);
    // The selection is shown in the document.
    fenetre.MetsSelection(3, 8);
    ctrl->TraiteChangementSelection();
    ctrl->SelectionFenetreAChange();
    EXPECT_EQ(agent->Zone(0).DonneDebutSelection(), 3);
    EXPECT_EQ(agent->Zone(0).DonneFinSelection(), 8);
    // The host lost the document: nothing is writable any more.
    agent->lienRompu = true;
    fenetre.ViderJournal();
    // The broken link is noticed at a selection change. The window turns read-only, and from then
    // on a modification is refused before it is made.
    ctrl->SelectionFenetreAChange();
    EXPECT_FALSE(ctrl->documentModifiable);
    EXPECT_TRUE(fenetre.EstEnLectureSeule());
    UniChaine const x(u"x");
    EXPECT_FALSE(ctrl->AccepteModificationFenetre(3, 3, x));
    // Back: writable again.
    agent->lienRompu = false;
    // The next selection change finds the link again and lifts both the refusal and the read-only
    // state, without a new attachment.
    ctrl->SelectionFenetreAChange();
    EXPECT_TRUE(ctrl->documentModifiable);
    EXPECT_FALSE(fenetre.EstEnLectureSeule());
    // A selection change that reads nothing leaves the agent's news of a
    // change for the read that comes later.
    std::u16string const encore = u"Le loup dort. Il fait beau.";
    agent->ModifieZone(0, encore);
    ctrl->SelectionFenetreAChange();
    // Had the selection change used up the agent's news, this reading would find nothing new and
    // the window would keep "Le chien dort".
    ctrl->RelisDocumentModifie();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(S(TexteFenetre()), S(encore));
}
