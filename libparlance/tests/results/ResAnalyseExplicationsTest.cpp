/*
 * Checks the French texts that an analysis result gives about its errors: brief labels, tooltips,
 * missing-analysis messages, and the natures and functions of words. The first tests build a
 * Resultat by hand on a small sentence, hand it errors directly and compare the returned markup
 * with literals. Errors come either from the fixture's deque or from its arena, and both outlive
 * the calls that read them. The later tests run a scripted analyser over a built sentence and
 * finalise the result before querying it, because the queries read units and words that the
 * analysis produced.
 */
#include "libparlance/results/ResAnalyseSegment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/readers/DescrFonction.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"

namespace {

using essai::PhraseEssai;
using fixture::ErrInfoReglable;
using nbk::ChaineN;

// Returns an owned copy, so it can be called on a temporary string: the temporary lives until the
// end of the full expression, by which time the copy is made.
std::u16string Texte(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// A result whose very brief messages are the module's table of the test.
class Resultat : public essai::ResultatEssai {
public:
    // The base constructor takes the segment alone, so the controller is set in the body, before a
    // test can query the result.
    Resultat(Segment *s, CtrlCorr *ctrl) : ResultatEssai(s) { ctrlCorr = ctrl; }
    using ResAnalyseImpl::DonneNatFncDUnMot;
    using ResAnalyseImpl::DonneNbErreurs;
    using ResAnalyseImpl::DonneLigneExplicationErreurRupture;

    // Keyed by the integer value of the very brief type. A type without an entry reads as the null
    // string, so a test fills in just the types it uses.
    std::map<int, ChaineN> messages;
    // Returns a reference, so both outcomes must name objects that outlive the call: a value held
    // in the map, or the shared null string. Building a fallback string here would leave the
    // reference dangling.
    ChaineN const &DonneMsgPourTypeSuperBref(eTypeSuperBref type) const override
    {
        auto const it = messages.find(static_cast<int>(type));
        return it != messages.end() ? it->second : nbk::kChaineNNulle;
    }
    ChaineN alerte{u"Alerte du module"};
    ChaineN DonneAlerteRupture() const override { return alerte; }
    // Left default-constructed, it yields no setting link in the ambiguity tooltip; a test assigns
    // a real setting to see the link appear.
    IdReglage reglageAmbiguite;
    IdReglage DonneReglageAmbiguite() const override { return reglageAmbiguite; }
};

// The common setting "correct whole words" of the test catalogue.
IdReglage const kReglageMotsEntiers(IdReglage::kIdReglageCommun, 2, 14);

class Explications : public ::testing::Test {
protected:
    Explications()
    {
        // The accessor has a const and a non-const overload, and Const selects the first. Both are
        // given the same settings object, so the answers don't depend on how the code under test
        // holds the context.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
    }

    // An error whose apostille (the module's), title and explanation the test gives.
    ErrInfoReglable &Erreur(char const *explication, ChaineN const *apostille = nullptr, ChaineN const *titre = nullptr)
    {
        // The apostille and the title are handed over as pointers and may be null. The strings
        // behind them belong to the calling test and must live as long as the error is read.
        auto &e = erreurs.emplace_back(1, kCertitudeErreur, explication, IdArticle(), IdReglage());
        e.apostille = apostille;
        e.titre = titre;
        return e;
    }

    // The start of every tooltip, with the preferences' platform.
    std::u16string Debut(int estApi = 0) const
    {
        // The platform name is derived from the same preferences the tooltip code is given, so the
        // expected text follows the fixture's platform instead of fixing one.
        UniChaine const &nom = XMLGenerateurOuvrage::DonneNomPlateforme(
            static_cast<XMLGenerateurOuvrage::typPlateforme>(contexte.prefs.DonnePlateforme()));
        // Any nonzero argument is written as 1. The opening tag is left unclosed here: each
        // expected text adds its lines and the closing infobulle tag itself.
        return u"<infobulle plateforme=\"" + std::u16string(nom.Texte()) + u"\"><prononciation est_api=\"" +
               (estApi != 0 ? u"1" : u"0") + u"\"/>";
    }

    // Declared before the context, which answers with a reference to it. Members are destroyed in
    // reverse order, so the settings outlive the context, and the context outlives the controller
    // built on it.
    fixture::ReglagesLingTest reglages;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::FauxCtrlCorr ctrl{contexte};
    // A deque keeps references to its elements valid when more are appended at the end. The tests
    // rely on this: they hold several errors at once, and call Erreur repeatedly within one
    // argument list.
    std::deque<ErrInfoReglable> erreurs;
    // Supplies the storage of the errors and bounds that tests create with placement new, which is
    // why no test deletes them.
    Tas tas{4096, 4096};
};

// ---- Texts of the web detector and of an ambiguity ----

TEST_F(Explications, FixedTextsAreTheSourceMessages)
{
    EXPECT_EQ(ResAnalyse::DonneApostilleRupture().Chaine(), "Rupture réécrite");
    EXPECT_EQ(ResAnalyse::DonneApostilleRupture().Domaine(), "Ling");
    EXPECT_EQ(ResAnalyse::DonneApostilleAmbiguiteDetecteurWeb().Chaine(), "Ambigüité");
    EXPECT_EQ(ResAnalyse::DonneDescriptionAmbiguiteDetecteurWeb().Chaine(),
              "Plusieurs écritures sont possibles selon le contexte. Plus de détails sont disponibles en accédant à "
              "la fenêtre du correcteur d’Quorvel.");
    // Unlike the messages above, which are compared by source text and domain, this one takes the
    // context and comes back as finished markup.
    EXPECT_EQ(Texte(ResAnalyse::DonneApostilleAmbiguiteSansErreur(contexte)), u"<superbref>(correct)</superbref>");
}

// ---- Brief and list explanations ----

TEST_F(Explications, BriefExplanation)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    // Only types 1 and 2 have a message, and the two strings differ, so the text returned below
    // tells which type was picked.
    r.messages[1] = ChaineN(u"accord");
    r.messages[2] = ChaineN(u"orthographe");
    ChaineN const x(u"X");
    ChaineN const y(u"Y");
    // Starts out non-null on purpose: with an empty list the call must reset it, which a pointer
    // that was already null could not show.
    ErrInfo *choisie = &Erreur("");

    EXPECT_EQ(Texte(r.DonneExplicationBreve({}, IdPrisme(), choisie, 0, nullptr)), u"<superbref>(correct)</superbref>");
    EXPECT_EQ(choisie, nullptr);

    // Two errors without suggestion, of two very brief types: the smaller type's message.
    ErrInfoReglable &a = Erreur("", &x);
    // The error listed first has the larger type, 2, so choosing by position would give
    // "orthographe" instead of the expected "accord".
    a.typeSuperBref = static_cast<eTypeSuperBref>(2);
    ErrInfoReglable &b = Erreur("", &y);
    b.typeSuperBref = static_cast<eTypeSuperBref>(1);
    EXPECT_EQ(Texte(r.DonneExplicationBreve({&a, &b}, IdPrisme(), choisie, 0, nullptr)),
              u"<superbref>accord</superbref>");
    EXPECT_EQ(choisie, nullptr);

    // Two errors of one type and one apostille: that apostille, the first chosen.
    ErrInfoReglable &c = Erreur("", &x);
    // A second object with the same apostille string. The text alone can't tell c from d; the
    // address check on the chosen error does.
    ErrInfoReglable &d = Erreur("", &x);
    EXPECT_EQ(Texte(r.DonneExplicationBreve({&c, &d}, IdPrisme(), choisie, 0, nullptr)), u"<superbref>X</superbref>");
    EXPECT_EQ(choisie, &c);

    // A single error gives its apostille.
    EXPECT_EQ(Texte(r.DonneExplicationBreve({&b}, IdPrisme(), choisie, 0, nullptr)), u"<superbref>Y</superbref>");
    // b still has type 1, whose message is "accord", yet alone it shows its own apostille: the
    // type messages serve to sum up errors that differ.
    EXPECT_EQ(choisie, &b);
}

// The error with a suggestion is second in the list and has no apostille of its own, so neither
// position nor label can explain why it is chosen.
TEST_F(Explications, ASuggestionWinsOverTheApostilles)
{
    PhraseEssai p(u"les chat");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"AB"});
    ChaineN const x(u"X");
    ErrInfoReglable &sans = Erreur("", &x);
    // Built in the arena rather than through Erreur, whose constructor arguments leave no place
    // for a suggestion.
    auto &avec = *new (&tas) ErrInfoReglable(&tas, 1, kCertitudeErreur, ChaineN(), IdArticle(), 0, IdReglage(),
                                             TypeSuggestion(ChaineN(u"chats")));
    ErrInfo *choisie = nullptr;
    ChaineN const breve = r.DonneExplicationBreve({&sans, &avec}, IdPrisme(), choisie, 1, nullptr);
    EXPECT_EQ(choisie, &avec);
    // The expected text comes from the error's own display method, so this test doesn't fix its
    // markup. The next check makes sure that the suggested word is really in it, since two empty
    // strings would also be equal.
    EXPECT_EQ(breve, avec.DonneSuggestionPourAffichage(ChaineN(u"chats")));
    EXPECT_NE(Texte(breve).find(u"chats"), std::u16string::npos);
}

// The list text is made from titles, the third argument of Erreur, and not from apostilles, which
// stay null here.
TEST_F(Explications, ListExplanation)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    ChaineN const x(u"X");
    ChaineN const y(u"Y");
    ChaineN const vide;
    // An empty title contributes nothing, and the result is the same empty text as for an empty
    // list.
    EXPECT_EQ(Texte(r.DonneExplicationPourListe({&Erreur("", nullptr, &vide)}, IdPrisme())), u"");
    // The titles X, Y, X give "X + Y": a repeated title is dropped even when it isn't next to its
    // twin, and the order of first appearance is kept.
    EXPECT_EQ(Texte(r.DonneExplicationPourListe({&Erreur("", nullptr, &x), &Erreur("", nullptr, &y),
                                                 &Erreur("", nullptr, &x)},
                                                IdPrisme())),
              u"X + Y");
    EXPECT_EQ(Texte(r.DonneExplicationPourListe({}, IdPrisme())), u"");
}

// ---- Tooltips ----

TEST_F(Explications, TooltipLinesOfErrors)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    ChaineN const x(u"X");
    ChaineN const y(u"Y");
    ChaineN const titre(u"Accord");
    std::vector<IdArticle> articles;

    // Same apostille and same explanation: one line.
    UniChaine const une =
        r.DonneExplications(0, {&Erreur("Le verbe.", &x, &titre), &Erreur("Le verbe.", &x, &titre)}, false, false,
                            false, articles);
    // These errors have no guide article, so the title is plain text followed by the inactive
    // separator. The apostille does not appear in the line, although it decides whether two errors
    // share one.
    std::u16string const ligne = u"<ligne icone=\"oui\"><titre>Accord</titre><separateur_inactif/>Le verbe.</ligne>";
    EXPECT_EQ(une.Texte(), Debut() + ligne + u"</infobulle>");
    EXPECT_TRUE(articles.empty());

    // Different apostilles, same explanation: two lines.
    UniChaine const deux =
        r.DonneExplications(0, {&Erreur("Le verbe.", &x, &titre), &Erreur("Le verbe.", &y, &titre)}, false, false,
                            false, articles);
    // The two lines read exactly alike, since only the hidden apostilles X and Y differ. Merging
    // on the visible text would wrongly leave one.
    EXPECT_EQ(deux.Texte(), Debut() + ligne + ligne + u"</infobulle>");

    // An uncertain error brings the module's alert line first.
    ErrInfoReglable &incertaine = Erreur("Le verbe.", &x, &titre);
    // The flag alone brings the alert; the error's own line stays the same as for a certain one.
    incertaine.incertaine = true;
    EXPECT_EQ(r.DonneExplications(0, {&incertaine}, false, false, false, articles).Texte(),
              Debut() + u"<ligne icone=\"oui\"><alerte/>Alerte du module</ligne>" + ligne + u"</infobulle>");

    // A token the segment does not own: nothing.
    EXPECT_TRUE(r.DonneExplications(9, {&incertaine}, false, false, false, articles).EstVide());
}

TEST_F(Explications, ThePronunciationMarkFollowsThePhoneticAlphabet)
{
    PhraseEssai p(u"un");
    Resultat r(p.racine.get(), &ctrl);
    std::vector<IdArticle> articles;
    // Values 0 and 1 must give est_api="0", and 2 and 5 must give "1": the mark turns on above 1,
    // not for one particular alphabet.
    for (int alphabet : {0, 1, 2, 5}) {
        ON_CALL(contexte.prefs, DonneAlphabetPhonetique())
            .WillByDefault(::testing::Return(static_cast<typAlphabetPhonetique>(alphabet)));
        std::u16string const texte = r.DonneExplications(0, {}, false, false, false, articles).Texte();
        // A reverse search limited to position 0 can match only at the start, so this is a prefix
        // test that leaves the rest of the tooltip free.
        EXPECT_EQ(texte.rfind(Debut(alphabet > 1 ? 1 : 0), 0), 0u) << alphabet;
    }
}

TEST_F(Explications, AGuideArticleIsLinkedAndGathered)
{
    PhraseEssai p(u"un");
    Resultat r(p.racine.get(), &ctrl);
    ChaineN const titre(u"Accord du verbe");
    // An error that carries an article turns its title into a guide link with the article's
    // language and number, followed by the guide separator instead of the inactive one.
    auto &e = *new (&tas) ErrInfoReglable(1, kCertitudeErreur, "Voir ici.", IdArticle{eLangue::Francais, 523},
                                          IdReglage());
    e.titre = &titre;
    std::vector<IdArticle> articles;
    EXPECT_EQ(r.DonneExplications(0, {&e}, false, false, false, articles).Texte(),
              Debut() + u"<ligne icone=\"oui\"><lien_guide langue=\"fr\" idArticle=\"523\">Accord du verbe</lien_guide>"
                        u"<separateur_guide/>Voir ici.</ligne></infobulle>");
    // Stops the test if nothing was gathered, because front() on an empty vector is undefined.
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_EQ(articles.front(), (IdArticle{eLangue::Francais, 523}));
}

TEST_F(Explications, APersonalRuleIsUserTextAndCannotInjectMarkup)
{
    // The rule's title, explanation and link parameters come from the user (or
    // an imported list): they reach the tooltip as text.
    std::shared_ptr<AlertePerso> alerte = AlertePerso::CreeAlertePerso();
    // The title goes through the alert while the explanation goes through the error, so the two
    // texts are escaped on separate paths and each needs its own markup characters.
    alerte->MetsTitre(contexte, ChaineN(u"Mot <b>interdit</b>"));
    auto &regle = *new (&tas) ErrInfoReglable(
        &tas, 1, kCertitudeErreur, ChaineN(u"\u00C9vitez \"<lien_reglage langue=\"fr\">\" & co"), IdArticle(), 0,
        TypeSuggestion(), IdPrisme(), IdReglage(), AttributsGen<uint16_t>(), UniChaine(), UniChaine(), UniChaine(),
        alerte, 0);
    // The personal form of the line, with its perso attribute, its separator and its rule link, is
    // expected only for an error that counts as personal.
    ASSERT_TRUE(regle.EstPerso());
    std::vector<IdArticle> articles;
    ChaineN const ligne = ResAnalyseImpl::ComposeLigneExplication(contexte, &regle, regle.Explication(), &articles, true);
    // In the title, the closing tag </b> must arrive as &lt;&#x2F;b&gt;, the slash included; in
    // the explanation the quotes and the ampersand are escaped as well. The only live tags are
    // those the composer adds around the text.
    std::u16string const attendu =
        u"<ligne icone=\"oui\"><titre perso=\"oui\">Mot &lt;b&gt;interdit&lt;&#x2F;b&gt;</titre><separateur_perso/>"
        u"\u00C9vitez &quot;&lt;lien_reglage langue=&quot;fr&quot;&gt;&quot; &amp; co <lien_alerte_perso " +
        Texte(regle.DonneParamsLienAlertePerso()) + u">Voir la r\u00E8gle\u2026</lien_alerte_perso></ligne>";
    EXPECT_EQ(Texte(ligne), attendu);
    EXPECT_TRUE(articles.empty());
}

TEST_F(Explications, TheSettingLinkGoesByKeyOrByPanel)
{
    Reglage const *reglage = DonneReglage(contexte, kReglageMotsEntiers);
    ASSERT_NE(reglage, nullptr);
    // A setting may designate another one to be displayed in its place. The link carries that
    // one's key, and the setting's own key when there is none.
    Reglage const *affiche = reglage->DonneReglageAffiche() != nullptr ? reglage->DonneReglageAffiche() : reglage;
    std::u16string const cle(affiche->DonneCle(u'/').Texte());
    // With an empty key the expected link would still be well formed and the comparison would
    // prove little, so the test stops here.
    ASSERT_FALSE(cle.empty());
    ChaineN const titre(u"T");
    auto &e = *new (&tas) ErrInfoReglable(1, kCertitudeErreur, "Texte.", IdArticle(), kReglageMotsEntiers);
    e.titre = &titre;
    std::u16string const debut = u"<ligne icone=\"oui\"><titre>T</titre><separateur_inactif/>Texte.";
    // The last argument selects the form of the link: true names the setting by its key, false
    // names the panel that holds it. The null pointer means that no articles are gathered.
    EXPECT_EQ(Texte(ResAnalyseImpl::ComposeLigneExplication(contexte, &e, e.Explication(), nullptr, true)),
              debut + u" <lien_reglage langue=\"fr\" reglage=\"" + cle + u"\">R\u00E9glage\u2026</lien_reglage></ligne>");
    // The panel is looked up for the setting itself, not for the displayed one that supplied the
    // key. Without a panel the line is expected to have no link at all.
    std::optional<IdPanneauReglages> const panneau = reglages.DonneIdPanneauDuReglage(reglage);
    std::u16string const parPanneau =
        panneau ? u" <lien_reglage langue=\"fr\" idPanneau=\"" + Texte(ChaineN(std::to_string(int(*panneau)).c_str(),
                                                                            ChaineN::kCodageUTF8)) +
                      u"\">R\u00E9glage\u2026</lien_reglage>"
                : u"";
    EXPECT_EQ(Texte(ResAnalyseImpl::ComposeLigneExplication(contexte, &e, e.Explication(), nullptr, false)),
              debut + parPanneau + u"</ligne>");
}

TEST_F(Explications, TooltipOfAnAmbiguityBetweenSpellings)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    // The trees agree on the first token and differ on the second, which leaves two spellings to
    // choose from at token 1.
    r.Arbres({"AB", "AC"});
    // Token 1 gets two domains, tree 0 alone and tree 1 alone.
    r.Ambig(1, {{0}, {1}});
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    // The phrase about several spellings is expected only if the token really has more than one,
    // so this is checked before the tooltip.
    ASSERT_EQ(r.DonneNbGraphies(1), 2);
    std::vector<IdArticle> articles;
    // Ends with a space even when nothing follows. The setting link brings a leading space of its
    // own, so the two are separated by two spaces when the link is present.
    std::u16string const phrase =
        u"Plusieurs \u00E9critures sont possibles. S\u00E9lectionnez celle qui convient au contexte. ";
    EXPECT_EQ(r.DonneExplications(1, {}, false, true, false, articles).Texte(),
              Debut() + u"<ligne icone=\"non\">" + phrase + u"</ligne></infobulle>");
    // The module's setting of ambiguities is linked by its key.
    r.reglageAmbiguite = kReglageMotsEntiers;
    std::u16string const texte = r.DonneExplications(1, {}, false, true, false, articles).Texte();
    // Only the start is compared: the key inside the link is already covered by the test of the
    // setting link.
    EXPECT_EQ(texte.rfind(Debut() + u"<ligne icone=\"non\">" + phrase + u" <lien_reglage langue=", 0), 0u);
    // Not an ambiguity: the line that leads back to the original word.
    EXPECT_NE(r.DonneExplications(1, {}, false, false, false, articles).Texte().find(u"Effectuez la correction"),
              std::u16string::npos);
}

TEST_F(Explications, TooltipOfAnAmbiguityWithoutErrorAndOfABreak)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    std::vector<IdArticle> articles;
    // The ambiguity argument is true here as well, but this result has no trees and thus no
    // competing spellings, so the line about the original word appears instead.
    EXPECT_EQ(r.DonneExplications(0, {}, false, true, false, articles).Texte(),
              Debut() + u"<ligne icone=\"non\">Effectuez la correction pour revenir au mot original.</ligne>"
                        u"</infobulle>");

    // No break at the token: no line.
    EXPECT_EQ(r.DonneExplications(0, {}, true, false, false, articles).Texte(), Debut() + u"</infobulle>");
    EXPECT_TRUE(r.DonneExplicationBreveRupture(0).EstVide());

    ChaineN const titre(u"Rupture");
    ChaineN const apostille(u"R");
    // The explanation of a built-in rule is markup: its <i> tags must reach the tooltip unescaped,
    // in contrast to the text of a personal rule.
    auto &e = *new (&tas) ErrInfoReglable(1, kCertitudeErreur, "Le temps <i>change</i>.",
                                          IdArticle{eLangue::Anglais, 12}, IdReglage());
    e.titre = &titre;
    e.apostille = &apostille;
    // The bound runs from 0 to 2 and is queried at token 1, so the lookup has to go by the span
    // and not by the token where the break starts.
    auto *borne = new (&tas) BornePrismeMsg(0, 2, IdPrisme(), eOptionsDetectPrisme{}, &tas);
    borne->PrendsMsg(&e);
    r.Ruptures({borne});
    EXPECT_EQ(r.DonneExplications(1, {}, true, false, false, articles).Texte(),
              Debut() + u"<ligne icone=\"oui\"><lien_guide langue=\"en\" idArticle=\"12\">Rupture</lien_guide>"
                        u"<separateur_guide/>Le temps <i>change</i>.</ligne></infobulle>");
    // The vector also went through the two earlier calls, so this equality shows that they added
    // nothing to it.
    EXPECT_EQ(articles, (std::vector<IdArticle>{IdArticle{eLangue::Anglais, 12}}));
    // The brief form shows the apostille R; the title "Rupture" is used by the tooltip alone.
    EXPECT_EQ(Texte(r.DonneExplicationBreveRupture(1)), u"<superbref>R</superbref>");
}

// Both functions are static and need no result. The platform is passed as an argument instead of
// being read from the preferences, hence the literal "linux", and this tooltip has no
// pronunciation element.
TEST_F(Explications, TooltipsOfAFilterAndOfASilencedWord)
{
    // A prism the catalogue does not know has no explanation; no module is
    // loaded for a silenced word's language.
    EXPECT_EQ(ResAnalyseImpl::DonneExplicationGeneriqueFiltre(contexte, typPlateformeLinux, IdPrisme()).Texte(),
              u"<infobulle plateforme=\"linux\"><ligne icone=\"non\"></ligne></infobulle>");
    EXPECT_TRUE(ResAnalyseImpl::DonneAlertesPourMotTu(contexte, nullptr).EstVide());
}

// ---- Messages of a segment without analysis ----

TEST_F(Explications, MessageOfASegmentWithoutAnalysis)
{
    struct Cas {
        eLangue langue;
        uint32_t indicateurs;
        char const *message;
    };
    // A language without a name of its own here gets the general message whichever flag is set.
    // For French and English the flag decides, and when both are set "not installed" wins over
    // "disabled", as the first English case shows.
    Cas const cas[] = {
        {eLangue::Autre, ResAnalyseImpl::kLangueNonInstallee, "Quorvel ne corrige pas la langue détectée."},
        {eLangue::Invalide, ResAnalyseImpl::kLangueDesactivee, "Quorvel ne corrige pas la langue détectée."},
        {eLangue::Francais, ResAnalyseImpl::kLangueNonInstallee, "Cette version d’Quorvel ne corrige pas le français."},
        {eLangue::Francais, ResAnalyseImpl::kLangueDesactivee,
         "La correction du français a été désactivée pour ce document."},
        {eLangue::Anglais, ResAnalyseImpl::kLangueNonInstallee | ResAnalyseImpl::kLangueDesactivee,
         "Cette version d’Quorvel ne corrige pas l’anglais."},
        {eLangue::Anglais, ResAnalyseImpl::kLangueDesactivee,
         "La correction de l’anglais a été désactivée pour ce document."},
        {eLangue::Francais, 0, "Aucune analyse n’a été trouvée pour cette phrase."},
    };
    for (Cas const &c : cas) {
        // A new sentence and result for each case, so that no language or flag carries over from
        // the one before.
        PhraseEssai p(u"un deux");
        p.racine->MetsLangue(c.langue, true);
        Resultat r(p.racine.get(), &ctrl);
        r.Indicateurs(c.indicateurs);
        EXPECT_EQ(r.DonneMessageAucuneAnalyse().Chaine(), c.message) << c.message;
        EXPECT_EQ(r.DonneMessageAucuneAnalyse().Domaine(), "Ling");
    }
    PhraseEssai p(u"un deux");
    auto *fille = new essai::SegmentEssai(p.phrase.get(), 1, 2, static_cast<eTypeSegment>(6));
    // The child is attached to the root before a result is made for it. Its message says that the
    // segment was not analysed, unlike the one a whole sentence gets.
    p.racine->AjouteFille(fille);
    Resultat nonAnalyse(fille, &ctrl);
    EXPECT_EQ(nonAnalyse.DonneMessageAucuneAnalyse().Chaine(), "Segment non analysé");

    Resultat avecArbre(p.racine.get(), &ctrl);
    avecArbre.Arbres({"AB"});
    // Once there is a tree there is nothing to report, and the default message stands for that.
    EXPECT_EQ(avecArbre.DonneMessageAucuneAnalyse(), ChaineLocalisable());

    // The nature tooltip of a segment without analysis carries the message.
    Resultat sans(p.racine.get(), &ctrl);
    // Nature tooltips have no pronunciation element, so the expected header is the usual one cut
    // just before it.
    EXPECT_EQ(Texte(sans.DonneTexteNatureEtFonction(0, 0)),
              Debut().substr(0, Debut().find(u"<prononciation")) +
                  u"<ligne icone=\"non\">Aucune analyse n\u2019a \u00E9t\u00E9 trouv\u00E9e pour cette phrase.</ligne>"
                  u"</infobulle>");
    // Token 5 lies beyond the two-word sentence: the text is wholly empty, without even the
    // enclosing tooltip tag.
    EXPECT_TRUE(sans.DonneTexteNatureEtFonction(5, 0).EstVide());
}

// ---- Natures and functions ----

TEST_F(Explications, LinesOfTheNaturesAndFunctionsOfAWord)
{
    PhraseEssai p(u"un");
    Resultat r(p.racine.get(), &ctrl);
    DescrFonction *f1 = DescrFonction::Cree(eLangue::Francais, ChaineN(u"sujet"), tas);
    DescrFonction *f2 = DescrFonction::Cree(eLangue::Francais, ChaineN(u"attribut"), tas);
    std::u16string const t1 = Texte(f1->ConstruisChaine(contexte));
    std::u16string const t2 = Texte(f2->ConstruisChaine(contexte));
    // An empty rendering would let the comparisons below pass without showing the function at all.
    ASSERT_FALSE(t1.empty());

    std::set<sNatFn> memeNature{{ChaineN(u"nom"), f1}, {ChaineN(u"nom"), f2}};
    // Entries of equal nature are expected in the order of their function pointers, which can
    // change from run to run. std::less gives a total order on pointers, which the plain operator
    // does not promise for unrelated objects.
    bool const f1AvantF2 = std::less<DescrFonction const *>()(f1, f2);
    std::u16string const premier = f1AvantF2 ? t1 : t2;
    std::u16string const second = f1AvantF2 ? t2 : t1;
    EXPECT_EQ(Texte(r.DonneNatFncDUnMot(memeNature)),
              u"<ligne icone=\"non\">nom</ligne><ligne indentation=\"oui\">\u0192<sub>1</sub>: " + premier +
                  u"</ligne><ligne indentation=\"oui\">\u0192<sub>2</sub>: " + second + u"</ligne>");
    // The call changes the set it is given: the two entries with the nature "nom" are folded into
    // one, so a caller must not count on its contents afterwards.
    EXPECT_EQ(memeNature.size(), 1u);

    // Two natures are lettered a) and b), and the function they share is printed once. A single
    // function has no subscript, whereas the two functions above were numbered 1 and 2.
    std::set<sNatFn> memeFonction{{ChaineN(u"nom"), f1}, {ChaineN(u"verbe"), f1}};
    EXPECT_EQ(Texte(r.DonneNatFncDUnMot(memeFonction)),
              u"<ligne icone=\"non\">a) nom</ligne><ligne icone=\"non\">b) verbe</ligne>"
              u"<ligne indentation=\"oui\">\u0192: " +
                  t1 + u"</ligne>");

    // The marker for "no function" must not be rendered as a function: only the verb's one is
    // printed, and the text is the same as when both natures shared it.
    std::set<sNatFn> distincts{{ChaineN(u"nom"), Affiche::kSansFonction}, {ChaineN(u"verbe"), f1}};
    EXPECT_EQ(Texte(r.DonneNatFncDUnMot(distincts)),
              u"<ligne icone=\"non\">a) nom</ligne><ligne icone=\"non\">b) verbe</ligne>"
              u"<ligne indentation=\"oui\">\u0192: " +
                  t1 + u"</ligne>");
}

TEST_F(Explications, CountOfTheErrorsOfAUnitByCategory)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    // Before there are trees the count is 0, rather than a read of a unit that doesn't exist.
    EXPECT_EQ(r.DonneNbErreurs(0, 0, 0x07), 0);
    r.Arbres({"AB"});
    ErrInfoReglable &langue = Erreur("");
    ErrInfoReglable &typo = Erreur("");
    // The first error keeps its default mask, which the counts below show to be matched by 0x01.
    // Thus 0x01 finds one error, 0x03 finds both and 0x04 finds none.
    typo.masqueCategories = 0x02;
    Liste liste(static_cast<Tas *>(nullptr));
    // The list holds untyped pointers that its readers cast back to ErrInfoImpl, so the address
    // stored must be that of the ErrInfoImpl part. The explicit cast ensures it whatever the
    // layout of the derived class.
    liste.Ajoute(static_cast<ErrInfoImpl *>(&langue));
    liste.Ajoute(static_cast<ErrInfoImpl *>(&typo));
    r.DonneAffiche(1, 0)->MetsErreurs(&liste);
    EXPECT_EQ(r.DonneNbErreurs(1, 0, 0x01), 1);
    EXPECT_EQ(r.DonneNbErreurs(1, 0, 0x03), 2);
    EXPECT_EQ(r.DonneNbErreurs(1, 0, 0x04), 0);
    EXPECT_EQ(r.DonneNbErreurs(0, 0, 0x03), 0);
    // Tree 3 doesn't exist; the count is 0, as it is for token 0, which has no errors.
    EXPECT_EQ(r.DonneNbErreurs(1, 3, 0x03), 0);
}

// ---- Detailed analysis of a finalised result ----

class AnalyseDetaillee : public Explications {
protected:
    fixture::ControleurPhraseFactice ctrlPhrase{contexte};
    fixture::AnalyseurScripte analyseur;
    // Kept by the fixture because the analysis works on this sentence's root segment after Analyse
    // has returned. Each call to Analyse puts a new sentence here.
    std::shared_ptr<fixture::PhraseConstruite> phrase;
    // Members rather than locals, because the scripted words keep a pointer to these strings until
    // the analyser runs.
    ChaineN nom{u"nom commun"};
    ChaineN verbe{u"verbe"};

    std::unique_ptr<ResAnalyseImpl> Analyse(std::u16string const &texte, std::vector<fixture::ArbreScripte> arbres)
    {
        // Every segment is declared French with certainty. This must be in place before the
        // languages are identified a few lines below.
        ctrlPhrase.identification = [](Segment &, bool &indetermine) {
            indetermine = false;
            return eLangue::Francais;
        };
        analyseur.controleur = &ctrl;
        phrase = fixture::ConstructeurPhrase(texte).Controleur(&ctrlPhrase).Construis();
        phrase->Segmente(false);
        phrase->IdentifieLanguesSegments();
        // The script is found by the sentence's text, so the key must be the very string the
        // sentence was built from. The single scripted segment spans all its tokens.
        analyseur.script[texte] = {fixture::SegmentScripte{0, phrase->NbJetons(), std::move(arbres)}};
        std::unique_ptr<ResAnalyseImpl> r(analyseur.Analyse(*phrase->DonneSegmentRacine()));
        // The tests read the finalised units, so the result is finalised before it is handed out.
        r->Finalise(true);
        return r;
    }

    // Makes a one-token unit, from jeton up to but excluding jeton + 1, holding one word.
    // Capturing the nature by value copies the pointer only, so the string must outlive the
    // analysis.
    fixture::UniteScriptee Unite(int jeton, ChaineN const *nature)
    {
        fixture::UniteScriptee u{jeton, jeton + 1, {}, {}, std::nullopt, {}, true};
        // The word is given no text of its own, and the output then shows the sentence's text, as
        // the escaped <dort> below confirms.
        u.mots.push_back(fixture::MotScripte{jeton, jeton + 1, nullptr,
                                             [nature](fixture::InfoMotReglable &m) { m.nature = nature; }});
        return u;
    }
};

TEST_F(AnalyseDetaillee, TextOfEachWordWithItsChange)
{
    fixture::UniteScriptee chat = Unite(1, &nom);
    // The change needs an error to rest on; its mask 0x01 puts it in the category counted as
    // language in the tests above.
    chat.erreurs.push_back({1, true, "", [](ErrInfoReglable &e) { e.masqueCategories = 0x01; }});
    chat.correction = u"chats";
    fixture::ArbreScripte arbre;
    arbre.unites = {Unite(0, &nom), chat, Unite(2, &verbe)};
    auto r = Analyse(u"Les chat <dort>", {arbre});

    std::vector<UniChaine> sortie;
    // Each call appends to the same vector, so the four results are read back in call order. The
    // second argument adds the original word, and the last chooses between the changement tag and
    // red font markup for it.
    r->DonneTexteAnalyse(1, true, sortie, true);
    r->DonneTexteAnalyse(1, true, sortie, false);
    r->DonneTexteAnalyse(1, false, sortie, false);
    r->DonneTexteAnalyse(2, false, sortie, false);
    ASSERT_EQ(sortie.size(), 4u);
    EXPECT_EQ(sortie[0].Texte(), u"<b>chats</b> <changement>[*chat]</changement>   nom commun");
    EXPECT_EQ(sortie[1].Texte(), u"<b>chats</b> <font color=\"red\">[*chat]</font>   nom commun");
    EXPECT_EQ(sortie[2].Texte(), u"<b>chats</b>   nom commun");
    // The document's text is escaped.
    EXPECT_EQ(sortie[3].Texte(), u"<b>&lt;dort&gt;</b>   verbe");

    sortie.clear();
    // Token 7 is outside this three-token sentence: nothing is appended, not even an empty entry.
    r->DonneTexteAnalyse(7, true, sortie, true);
    EXPECT_TRUE(sortie.empty());
}

TEST_F(AnalyseDetaillee, NatureAndFunctionTooltipOfAToken)
{
    fixture::ArbreScripte arbre;
    arbre.unites = {Unite(0, &nom), Unite(1, &verbe)};
    auto r = Analyse(u"Chat dort", {arbre});
    std::u16string const debut = Debut().substr(0, Debut().find(u"<prononciation"));
    // With a single nature there is no letter in front of it.
    EXPECT_EQ(Texte(r->DonneTexteNatureEtFonction(1, 0)),
              debut + u"<ligne icone=\"non\">verbe</ligne></infobulle>");
}

} // namespace

namespace {

TEST_F(AnalyseDetaillee, NaturesOfTheTreesOfASpellingAndWordsOfAUnit)
{
    // Two trees write "Chat" alike and analyse it differently.
    fixture::ArbreScripte nomArbre;
    // Only token 0 is analysed differently; neither tree changes the text, so both natures belong
    // to one spelling and must be listed together.
    nomArbre.unites = {Unite(0, &nom), Unite(1, &verbe)};
    fixture::ArbreScripte verbeArbre;
    verbeArbre.unites = {Unite(0, &verbe), Unite(1, &verbe)};
    auto r = Analyse(u"Chat dort", {nomArbre, verbeArbre});
    std::u16string const debut = Debut().substr(0, Debut().find(u"<prononciation"));
    EXPECT_EQ(Texte(r->DonneTexteNatureEtFonction(0, 0)),
              debut + u"<ligne icone=\"non\">a) nom commun</ligne><ligne icone=\"non\">b) verbe</ligne></infobulle>");

    // A unit of two words: a heading per word.
    fixture::UniteScriptee locution{0, 2, {}, {}, std::nullopt, {}, true};
    locution.mots.push_back(
        fixture::MotScripte{0, 1, "pomme", [this](fixture::InfoMotReglable &m) { m.nature = &nom; }});
    // The scripted text differs from the sentence's "terre" on purpose: it shows that a word's own
    // text is used when it has one, and that it is escaped too.
    locution.mots.push_back(
        fixture::MotScripte{1, 2, "<terre>", [this](fixture::InfoMotReglable &m) { m.nature = &verbe; }});
    fixture::ArbreScripte arbre;
    arbre.unites = {locution};
    auto r2 = Analyse(u"pomme terre", {arbre});
    // Token 1 is the second token of the unit, yet both words are described: the tooltip covers
    // the whole unit that holds the token.
    EXPECT_EQ(Texte(r2->DonneTexteNatureEtFonction(1, 0)),
              debut + u"<graphie>pomme</graphie><ligne icone=\"non\">nom commun</ligne>"
                      u"<graphie>&lt;terre&gt;</graphie><ligne icone=\"non\">verbe</ligne></infobulle>");
    std::vector<UniChaine> sortie;
    // One call on the unit's first token appends an entry for each of its two words, in order.
    r2->DonneTexteAnalyse(0, false, sortie, false);
    ASSERT_EQ(sortie.size(), 2u);
    EXPECT_EQ(sortie[0].Texte(), u"<b>pomme</b>   nom commun");
    EXPECT_EQ(sortie[1].Texte(), u"<b>&lt;terre&gt;</b>   verbe");
}

} // namespace
