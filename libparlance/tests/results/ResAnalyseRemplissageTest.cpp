// Filling a sentence's analysis records from laid-out segment results: the
// apostilles and their markup, shared ids of detections, corrections and
// apostilles, spellings and ambiguities, breaks, prism detections and personal
// words.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "libparlance/tests/results/TestErreurs.h"
#include "libparlance/types/ResultatsAnalyse.h"

using namespace correcteur::analyse;
using essai::PhraseEssai;

namespace {

// Copies the characters into a string of its own, so the result outlives c. The prism test relies
// on this when it uses the text of a temporary identifier as a map key.
std::u16string U16(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

// A laid-out result read through a fake controller and the fixture context.
class Resultat : public essai::ResultatEssai {
public:
    // ctrlCorr is inherited, so it can't stand in the initializer list and is set in the body.
    // Segment and controller are held by bare pointer: both must outlive this object.
    Resultat(::Segment *s, CtrlCorr *ctrl) : ResultatEssai(s) { ctrlCorr = ctrl; }

    // Puts the errors on the unit that holds the token in that tree, so Arbres must have run and
    // the token must have a unit there, not a '.'. The tree comes first here, but DonneAffiche
    // takes the token first. The list holds the errors' addresses, so the caller keeps them alive.
    void Erreurs(int arbre, int jeton, std::vector<ErrInfoImpl *> const &erreurs)
    {
        Liste &l = listes.emplace_back(static_cast<Tas *>(nullptr));
        for (ErrInfoImpl *e : erreurs)
            l.Ajoute(e);
        DonneAffiche(jeton, arbre)->MetsErreurs(&l);
    }

    // The records of the whole segment, as the sentence result asks for them.
    ResultatsAnalyseComplets Remplis(EmpanJetons empan) const
    {
        // Results and indexes start empty at each call, so ids count from 0 again and two calls on
        // one object can be compared. The indexes end with the call, but the returned states still
        // point to the test's errors.
        ResultatsAnalyseComplets resultats;
        IndexApostilles apostilles;
        IndexCorrections corrections;
        IndexDetectionsPrismes prismes;
        RemplisAnalysePhrase(resultats, apostilles, corrections, prismes, 0, empan);
        return resultats;
    }
    ResultatsAnalyseComplets Remplis() const { return Remplis(EmpanJetons{DonneJetonDebut(), DonneJetonFin()}); }

private:
    // Units keep the address of their list. Adding at the end of a deque leaves the earlier
    // elements in place, where a vector could move them and leave the units with dangling
    // pointers.
    std::deque<Liste> listes;
};

// The ctrl and Erreur used below come from the base. The tests that only clean apostilles need
// neither and are plain TESTs.
class Remplissage : public essai::TestErreurs {};

// ---- Apostilles ----

TEST(ApostillesRemplissage, CleanedTextsShareOneId)
{
    struct Cas {
        char const *nom;
        std::u16string_view texte;
        std::u16string_view nettoye;
    };
    // The last two rows show the fallback for markup that doesn't pair up: every tag is dropped
    // and the words stay, so the unclosed proposal gives "Voir ceci" without any <i>. An unknown
    // tag such as <b> doesn't trigger it and passes through.
    static Cas const kCas[] = {
        {"texte simple", u"Accord du participe", u"Accord du participe"},
        {"proposition en italique", u"Écrivez <proposition>ces</proposition>.", u"Écrivez <i>ces</i>."},
        {"superbref sans ses balises", u"<superbref>Bref &amp; net</superbref>", u"Bref & net"},
        {"balise inconnue gardée", u"<b>gras</b>", u"<b>gras</b>"},
        {"chevron littéral", u"a < b <proposition>c</proposition>", u"a < b <i>c</i>"},
        {"entité décodée une seule fois", u"&amp;lt;", u"&lt;"},
        {"balise jamais fermée: texte sans HTML", u"Voir <proposition>ceci", u"Voir ceci"},
        {"fermeture étrangère: texte sans HTML", u"<superbref>x</proposition> y", u"x y"},
    };
    // Shared by all the rows, so that the check after the loop can look for the first row's text
    // again. That row goes into an empty vector and so has id 0.
    std::vector<Apostille> apostilles;
    ResAnalyseImpl::IndexApostilles index;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        testing::internal::CaptureStdout(); // malformed markup is traced there
        int const id = ResAnalyseImpl::TrouveOuInsereApostille(apostilles, index, nbk::ChaineN(c.texte));
        // The capture ends before the assertion below, which leaves the test when it fails. A
        // capture still open at that point would make the next CaptureStdout fail.
        testing::internal::GetCapturedStdout();
        // An assertion rather than an expectation, because the next lines index with id. A
        // negative id becomes a huge size_t and is stopped here too.
        ASSERT_LT(static_cast<std::size_t>(id), apostilles.size());
        EXPECT_EQ(apostilles[static_cast<std::size_t>(id)].id, id);
        EXPECT_EQ(U16(apostilles[static_cast<std::size_t>(id)].texte), std::u16string(c.nettoye));
    }
    std::size_t const nombre = apostilles.size();
    // The same cleaned text, whatever its markup, finds the first apostille.
    EXPECT_EQ(ResAnalyseImpl::TrouveOuInsereApostille(apostilles, index, nbk::ChaineN(u"<superbref>Accord du participe</superbref>")),
              0);
    // The id alone would not show an extra record added on the way; the unchanged size does.
    EXPECT_EQ(apostilles.size(), nombre);
}

// ---- Corrections ----

TEST_F(Remplissage, EqualCorrectionsShareOneRecord)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC"});
    CorrectionImpl premiere(AttributsGen<uint32_t>(0));
    premiere.PrendsEspacesSuiv(1, eTypeEspace(1));
    // Same values as premiere but at another address, to tell a match by address from a match by
    // content.
    CorrectionImpl egale(AttributsGen<uint32_t>(0));
    egale.PrendsEspacesSuiv(1, eTypeEspace(1));
    CorrectionImpl autre(AttributsGen<uint32_t>(0));
    autre.PrendsEspacesSuiv(2, eTypeEspace(0));

    ResultatsAnalyseComplets resultats;
    ResAnalyseImpl::IndexCorrections index;
    // Character positions with the end excluded: {0, 2} covers "un" and the later {3, 7} covers
    // "deux".
    Intervalle<char> const i{0, 2};
    EXPECT_EQ(r.RemplisAnalysePhraseAvecCorrection(resultats, index, i, &premiere), 0);
    EXPECT_EQ(r.RemplisAnalysePhraseAvecCorrection(resultats, index, i, &premiere), 0);
    // The index is keyed by address and doesn't know egale, so id 0 can only come from comparing
    // it with the records already stored.
    EXPECT_EQ(r.RemplisAnalysePhraseAvecCorrection(resultats, index, i, &egale), 0);
    EXPECT_EQ(index.count(&egale), 0u) << "an equal record found leaves the index alone";
    EXPECT_EQ(r.RemplisAnalysePhraseAvecCorrection(resultats, index, i, &autre), 1);
    // The same change over other characters is another record.
    EXPECT_EQ(r.RemplisAnalysePhraseAvecCorrection(resultats, index, Intervalle<char>{3, 7}, &egale), 2);
    // Five calls leave three records: premiere twice and egale once share 0, autre is 1, and egale
    // over "deux" is 2.
    ASSERT_EQ(resultats.interface.corrections.size(), 3u);
    EXPECT_EQ(resultats.interface.corrections[0].nbBlancsSuiv, 1);
    EXPECT_EQ(resultats.interface.corrections[0].typeEspaceSuiv, 1);
    EXPECT_EQ(resultats.interface.corrections[1].nbBlancsSuiv, 2);
}

// ---- Detections of the trees ----

DetectionVolet const &Volet(ResultatsAnalyseComplets const &r, int id)
{
    return std::get<DetectionVolet>(r.interface.detections.at(static_cast<std::size_t>(id)).genre);
}

// An error of the personal rules: its list text is the user's title.
class ErreurPerso : public fixture::ErrInfoReglable {
public:
    using fixture::ErrInfoReglable::ErrInfoReglable;
    bool EstPerso() const override { return true; }
    nbk::ChaineN DonneExplicationPourListe(IdPrisme) const override { return *titre; }
    // As the engine's error gives a personal alert's tooltip: its title escaped.
    nbk::ChaineN DonneApostillePourAffichage(IdPrisme) const override
    {
        // Works on a copy because the encoding changes the string in place and the title is the
        // test's own. Escaping comes before the wrapping, or the superbref tags would be escaped
        // too: "a & b" gives "<superbref>a &amp; b</superbref>".
        nbk::ChaineN echappe = *titre;
        echappe.EncodeCaracteresReservesHTML();
        nbk::ChaineN affiche(u"<superbref>");
        affiche.AjouteFin(echappe);
        affiche.AjouteFin(u"</superbref>");
        return affiche;
    }
};

TEST_F(Remplissage, EqualDetectionsShareOneIdListedOncePerTree)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    // Arbres comes before Erreurs and Ambig: it builds the units that errors are put on and clears
    // the ambiguity records. Equal letters in two strings still make separate units, one per tree.
    r.Arbres({"ABC", "ABC"});
    nbk::ChaineN const titre(u"Accord");
    auto &e1 = Erreur(kCertitudeErreur, 1);
    auto &e2 = Erreur(kCertitudeErreur, 1);
    // With the same certainty, number and title, the two errors differ only by address, so they
    // must end in a single detection.
    e1.titre = e2.titre = &titre;
    r.Erreurs(0, 1, {&e1, &e2});
    r.Erreurs(1, 1, {&e1});

    ResultatsAnalyseComplets const res = r.Remplis();
    ASSERT_EQ(res.interface.detections.size(), 1u);
    EXPECT_EQ(res.interface.detections[0].id, 0);
    ASSERT_EQ(res.interface.arbres.size(), 2u);
    // The unit of tree 0 holds both errors, yet the tree lists their common id once.
    EXPECT_EQ(res.interface.arbres[0].detections, std::vector<int32_t>{0});
    EXPECT_EQ(res.interface.arbres[1].detections, std::vector<int32_t>{0});
    EXPECT_EQ(res.interface.arbres[1].id, 1);
    // One state per insertion: both errors of tree 0, the one of tree 1.
    // One state per insertion: the two trees give the same spelling of the
    // token, whose errors are merged over both trees.
    EXPECT_EQ(res.libparlance.detections.count(0), 4u);
    for (auto const &[id, etat] : res.libparlance.detections) {
        EXPECT_TRUE(etat.erreur == &e1 || etat.erreur == &e2);
        EXPECT_EQ(etat.noJeton, 1);
        // Type 0 is that of an error found on a token; the tests below expect 3 for a break and 4
        // for an ambiguity.
        EXPECT_EQ(etat.type, TypeErreur{0});
    }
    // The detection lies on the unit's characters.
    EXPECT_EQ(res.interface.detections[0].intervalle, r.DonneIntervalleCaracteres(1, 0));
    // The shared list title gave one apostille.
    EXPECT_EQ(Volet(res, 0).idApostille, 0);
}

TEST_F(Remplissage, TooltipApostilleKeptOnlyWhenItDiffers)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC"});
    nbk::ChaineN const titre(u"Accord");
    nbk::ChaineN const autre(u"Accord du nom");
    auto &meme = Erreur(kCertitudeErreur, 1);
    meme.titre = meme.apostille = &titre;
    auto &differente = Erreur(kCertitudeErreur, 1);
    differente.titre = &titre;
    differente.apostille = &autre;
    r.Erreurs(0, 0, {&meme});
    r.Erreurs(0, 2, {&differente});

    ResultatsAnalyseComplets const res = r.Remplis();
    ASSERT_EQ(res.interface.detections.size(), 2u);
    EXPECT_EQ(Volet(res, 0).idApostille, 0);
    // No tooltip id means that the list apostille serves for both. A reader falls back on
    // idApostille, as PersonalRuleTextIsNotMarkup does with value_or.
    EXPECT_FALSE(Volet(res, 0).idApostilleInfobulle.has_value());
    EXPECT_EQ(Volet(res, 1).idApostille, 0);
    // "Accord" already holds id 0 from the first detection, so the differing tooltip is the second
    // text stored and gets 1.
    EXPECT_EQ(Volet(res, 1).idApostilleInfobulle, std::optional<int32_t>(1));
    ASSERT_EQ(res.interface.apostilles.size(), 2u);
    EXPECT_EQ(U16(res.interface.apostilles[1].texte), u"Accord du nom");
}

// A personal rule's title is the user's text: whatever markup it holds stays
// text in the apostilles (escaped, as the records are markup), in its list
// apostille and in its tooltip, while the engine's own tags are rewritten.
TEST_F(Remplissage, PersonalRuleTextIsNotMarkup)
{
    struct Cas {
        char const *nom;
        std::u16string titre;
        std::u16string liste;    // the list apostille
        std::u16string infobulle; // the tooltip apostille
    } const cas[] = {
        {"bold, ampersand and quotation mark", u"Mon <b>titre</b> & \"le\" mien",
         u"Mon &lt;b&gt;titre&lt;&#x2F;b&gt; &amp; &quot;le&quot; mien",
         u"Mon &lt;b&gt;titre&lt;&#x2F;b&gt; &amp; &quot;le&quot; mien"},
        {"the engine's tags, typed by the user", u"<proposition>x</proposition> & <b",
         u"&lt;proposition&gt;x&lt;&#x2F;proposition&gt; &amp; &lt;b",
         u"&lt;proposition&gt;x&lt;&#x2F;proposition&gt; &amp; &lt;b"},
        {"an entity typed by the user", u"&lt; &amp;", u"&amp;lt; &amp;amp;", u"&amp;lt; &amp;amp;"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new sentence and result for each row, so that detection 0 and its apostilles belong to
        // that row alone.
        PhraseEssai p(u"un deux trois");
        Resultat r(p.racine.get(), &ctrl);
        r.Arbres({"ABC"});
        nbk::ChaineN const titre(c.titre);
        ErreurPerso regle(1, kCertitudeErreur, "", IdArticle(), IdReglage());
        regle.titre = &titre;
        r.Erreurs(0, 1, {&regle});

        ResultatsAnalyseComplets const res = r.Remplis();
        ASSERT_EQ(res.interface.detections.size(), 1u);
        DetectionVolet const &v = Volet(res, 0);
        EXPECT_TRUE(v.estPerso);
        EXPECT_EQ(U16(res.interface.apostilles.at(static_cast<std::size_t>(v.idApostille)).texte), c.liste);
        // The list text arrives raw and the tooltip already escaped and wrapped. Both must end as
        // the same escaped text: a typed "&lt;" becomes "&amp;lt;" once, not twice.
        int32_t const infobulle = v.idApostilleInfobulle.value_or(v.idApostille);
        EXPECT_EQ(U16(res.interface.apostilles.at(static_cast<std::size_t>(infobulle)).texte), c.infobulle);
    }
}

// The cleaning of an apostille whose text is escaped user text rewrites the
// engine's tags and leaves the text escaped; a proposal stays in italics.
TEST(ApostillesRemplissage, EscapedUserTextStaysEscaped)
{
    struct Cas {
        char const *nom;
        std::u16string_view texte;
        std::u16string_view nettoye;
    };
    static Cas const kCas[] = {
        {"title in its tooltip", u"<superbref>A &lt;b&gt; &amp; &quot;B&quot;</superbref>",
         u"A &lt;b&gt; &amp; &quot;B&quot;"},
        {"proposal in italics", u"<proposition>&lt;b&gt;R&amp;D</proposition>", u"<i>&lt;b&gt;R&amp;D</i>"},
        {"plain escaped text", u"x &lt; y", u"x &lt; y"},
        {"malformed markup: tags stripped, entities kept", u"<superbref>A &amp; B", u"A &amp; B"},
    };
    std::vector<Apostille> apostilles;
    ResAnalyseImpl::IndexApostilles index;
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        testing::internal::CaptureStdout(); // malformed markup may be traced there
        // The last argument says that the text is already escaped: its entities are then kept,
        // where the call without it turns "&amp;" into "&". Decoding here would turn a user's
        // "&lt;b&gt;" back into a tag.
        int const id = ResAnalyseImpl::TrouveOuInsereApostille(apostilles, index, nbk::ChaineN(c.texte), true);
        testing::internal::GetCapturedStdout();
        ASSERT_LT(static_cast<std::size_t>(id), apostilles.size());
        EXPECT_EQ(U16(apostilles[static_cast<std::size_t>(id)].texte), std::u16string(c.nettoye));
    }
}

TEST_F(Remplissage, BreaksGiveTypeThreeDetectionsEvenWithoutTokens)
{
    PhraseEssai p(u"un deux trois quatre");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABCD"});
    BornePrisme rupture(1, 3, IdPrisme(ePrismeLingRuptures), 2);
    r.Ruptures({&rupture});
    auto &e = Erreur(kCertitudeErreur, 1);
    r.Erreurs(0, 0, {&e});

    // The empty span visits no token, so the error on token 0 drops out and only the break is
    // left: 2 detections, then 1.
    for (EmpanJetons empan : {EmpanJetons{0, 4}, EmpanJetons{0, 0}}) {
        SCOPED_TRACE(empan.fin);
        ResultatsAnalyseComplets const res = r.Remplis(empan);
        std::size_t const attendues = empan.fin == 0 ? 1u : 2u;
        ASSERT_EQ(res.interface.detections.size(), attendues);
        // The break is detection 0 even with the error on token 0, ahead of it in the sentence:
        // breaks are inserted before the errors of the tokens.
        DetectionVolet const &v = Volet(res, 0);
        EXPECT_EQ(v.type, TypeErreur{3});
        EXPECT_EQ(v.typeSoulignement, TypeSoulignement{11});
        EXPECT_FALSE(v.idCorrection || v.noEtage || v.idApostilleInfobulle || v.correctionManuelle);
        EXPECT_EQ(res.interface.detections[0].intervalle,
                  r.DonneIntervalleCaracteres(Intervalle<int>{1, 3}));
    }
}

TEST_F(Remplissage, AmbiguityWithoutErrorGivesOneDetectionPerSpelling)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC", "ABC"});
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    // Token 1 has two domains, tree 0 in one and tree 1 in the other, hence two spellings. No
    // error is set, so the detections can come only from the ambiguity.
    r.Ambig(1, {{0}, {1}});

    ResultatsAnalyseComplets const res = r.Remplis();
    ASSERT_EQ(res.interface.detections.size(), 2u);
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        DetectionVolet const &v = Volet(res, g);
        EXPECT_EQ(v.noEtage, std::optional<int32_t>(g));
        EXPECT_EQ(v.type, TypeErreur{4});
        EXPECT_EQ(v.typeSoulignement, TypeSoulignement{2});
        // Each tree lists both readings; only its own reading is a stage to choose.
        Arbre const &arbre = res.interface.arbres.at(static_cast<std::size_t>(g));
        EXPECT_EQ(arbre.detections, (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(arbre.detectionsAvecEtagesAChoisir, std::set<int32_t>{g});
        auto const etat = res.libparlance.detections.find(g);
        ASSERT_NE(etat, res.libparlance.detections.end());
        // States made by an ambiguity carry no error, so code that reads erreur must expect null.
        EXPECT_EQ(etat->second.erreur, nullptr);
        EXPECT_EQ(etat->second.second, g);
    }
}

// ---- Prism detections and personal words ----

TEST_F(Remplissage, PrismsOfBothFormsShowAlways)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC"});
    ResultatsAnalyseComplets res;
    IdPrisme const ecriteSeule(ePrismeStyleTournures);
    IdPrisme const deux(ePrismeStyleRepetitions);
    IdPrisme const corrigeeSeule(ePrismeTonVexant);
    // deux stands twice in the first list and once in the second, yet gives one detection. Five
    // entries thus make three: deux, in both forms, has no condition, while the other two show
    // only with the text of their own form.
    r.InsereDetectionsPrismesPourFiltres(0, 0, res.interface, res.libparlance, {deux, ecriteSeule, deux},
                                         {corrigeeSeule, deux}, Intervalle<int>{1, 3});
    ASSERT_EQ(res.interface.detections.size(), 3u);
    // Keyed by identifier, so the checks don't depend on the order in which the prisms are
    // inserted.
    std::map<std::u16string, VisibiliteDetection> vues;
    for (Detection const &d : res.interface.detections) {
        auto const &prisme = std::get<DetectionPrisme>(d.genre);
        EXPECT_EQ(d.intervalle, r.DonneIntervalleCaracteres(Intervalle<int>{1, 3}));
        EXPECT_FALSE(prisme.extraits.has_value());
        vues[U16(prisme.identPrisme)] = prisme.visibleSsi;
    }
    EXPECT_EQ(vues[U16(FiltrePourId(deux)->DonneIdUnique())], VisibiliteDetection::Aucune);
    EXPECT_EQ(vues[U16(FiltrePourId(ecriteSeule)->DonneIdUnique())], VisibiliteDetection::Orig);
    EXPECT_EQ(vues[U16(FiltrePourId(corrigeeSeule)->DonneIdUnique())], VisibiliteDetection::Corr);
    EXPECT_EQ(res.interface.arbres.at(0).detections, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(Remplissage, PersonalWordOverTheSameCharactersIsCompleted)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC"});
    ResultatsAnalyseInterface interface;
    r.InsereOuCompleteMotPerso(Intervalle<int>{1, 2}, 0, interface);
    r.InsereOuCompleteMotPerso(Intervalle<int>{1, 2}, 3, interface);
    // Overlaps the first word but doesn't cover the same characters, so it gets a record of its
    // own. Only an equal interval adds its tree to an existing record, as the second call does
    // with tree 3.
    r.InsereOuCompleteMotPerso(Intervalle<int>{0, 2}, 3, interface);
    ASSERT_EQ(interface.motsPerso.size(), 2u);
    EXPECT_EQ(interface.motsPerso[0].arbres, (std::set<int32_t>{0, 3}));
    EXPECT_EQ(interface.motsPerso[0].intervalle, r.DonneIntervalleCaracteres(Intervalle<int>{1, 2}));
    EXPECT_EQ(interface.motsPerso[1].arbres, std::set<int32_t>{3});
}

} // namespace
