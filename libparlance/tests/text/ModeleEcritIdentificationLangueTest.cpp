// The identifier on models written by the project's model writer: a tiny one
// made in the test, and the default model the build stages.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/tests/text/IdentificationLangueFactices.h"
#include "tools/merlaces/ModeleMerlaces.h"

namespace {

using identessais::ChaineN;
using IL = IdentificateurLangue;

// Takes the current position as the number of bytes written, so it must be called straight after
// writing, before anything moves the position. It then rewinds and copies that many bytes out.
std::string Octets(nbk::TamponMemoire &tampon)
{
    std::string o(tampon.DonnePosition(), '\0');
    tampon.PositionneAuDebut();
    tampon.Donne(o.size(), reinterpret_cast<unsigned char *>(o.data()));
    return o;
}

// Takes a model through the full round trip: count the n-grams of two sentences, turn them into a
// table, write it to memory, read it back, then score new segments with it.
TEST(IdentificateurLangueModeleEcrit, TinyWrittenModelReadsAndScoresLikeTheHandMadeOne)
{
    merlaces::CompteurNgrammes compteur;
    // The first argument is the model's own language number, 8 for French and 2 for English. The
    // same numbers index the scores below.
    compteur.AjouteTexte(8, u"le chat dort sur le lit");
    compteur.AjouteTexte(2, u"the cat sleeps on the bed");
    std::vector<merlaces::EntreeNgramme> entrees = compteur.Table(1);
    merlaces::AligneTextes(entrees);
    nbk::TamponMemoire tampon;
    merlaces::EcrisTableNgrammes(tampon, entrees);
    identessais::ModeleEnMemoire m(Octets(tampon));
    // Stops the test if entries were lost or added between writing and reading, since the searches
    // and scores below would then mean little.
    ASSERT_EQ(m.modele.tableNgrammes.size(), entrees.size());
    // The writer's n-grams are the identifier's: every n-gram of a training
    // word is in the table for its language.
    for (identlangue::Ngramme const &g : IL::ExtraisNgrammes(ChaineN(u"chat"), 4)) {
        std::u16string_view const v = g.texte.Prete();
        bool trouve = false;
        // The language is compared along with the text, because an n-gram counts here only if it
        // was recorded for French.
        for (identlangue::EntreeNgramme const &e : m.modele.tableNgrammes)
            trouve = trouve || (e.langue == 8 && identlangue::CompareTextesNgrammes(e.texte, e.longueur, v.data(),
                                                                                     v.size()) == 0);
        EXPECT_TRUE(trouve) << std::string(g.texte.PreteUTF8().get());
    }
    identessais::ContexteIdentification ctx;
    IL id(ctx.contexte, m.modele);
    // All three words come from the French training sentence and none from the English one; "the
    // bed sleeps" mirrors this for English. Only the order of the two scores is checked, so a
    // change in the scoring scale does not break the test.
    UnSegmentAIdentifier fr(ctx.contexte, ChaineN(u"le lit dort"), false, 0);
    ScoresLangues s = id.ScoresSegment(fr);
    EXPECT_GT(s[8].score, s[2].score);
    UnSegmentAIdentifier en(ctx.contexte, ChaineN(u"the bed sleeps"), false, 0);
    ScoresLangues t = id.ScoresSegment(en);
    EXPECT_GT(t[2].score, t[8].score);
}

// Paragraphs written for this test (not the writer's sentences), identified
// with the staged default model and without any dictionary.
TEST(IdentificateurLangueModeleEcrit, StagedDefaultModelIdentifiesParagraphs)
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    if (stage == nullptr)
        GTEST_SKIP() << "QUORVEL_STAGE_DIR is not set";
    QString const dossier = QString::fromUtf8(stage) + "/Ling";
    // QFileInfo gives size 0 for a missing file as well as for an empty one, so both cases skip
    // the test.
    if (QFileInfo(dossier + "/Merlace.01.CM.psi").size() == 0)
        GTEST_SKIP() << "no staged model";
    identlangue::ModeleLangues modele;
    identlangue::RemplisEnsemblesIntegres(modele);
    identlangue::LisModeles(UniChemin(UniChaine(dossier)), modele);
    // Without n-grams the cases below would fail for a reason that has nothing to do with
    // identification, so the test ends here instead.
    ASSERT_FALSE(modele.tableNgrammes.empty());
    identessais::ContexteIdentification ctx;
    IdentificateurLangueSegment id(ctx.contexte, modele);
    struct Cas {
        char const *nom;
        char16_t const *texte;
        eLangue attendu;
    };
    Cas const cas[] = {
        {"French paragraph",
         u"Hier soir, nous avons longuement marché au bord de la rivière avant de rentrer dîner chez nos voisins, "
         u"qui venaient de repeindre leur cuisine en jaune.",
         eLangue::Francais},
        {"English paragraph",
         u"Last night we walked for a long time along the river before going back to have dinner with our "
         u"neighbours, who had just painted their kitchen yellow.",
         eLangue::Anglais},
        {"French without cue words",
         u"Grâce aux nouvelles règles, chaque équipe pourra désormais choisir librement son propre calendrier.",
         eLangue::Francais},
        {"English without cue words",
         u"Under these rules, every team will finally choose its own schedule without waiting for approval.",
         eLangue::Anglais},
    };
    // Each paragraph is identified twice, as a bare text and as a segment attached to a phrase,
    // and both routes must give the same language.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(id.IdentifieLangueTexte(ChaineN(c.texte), true, 0, false).langue, c.attendu);
        // Declared before the segment, which is given its address, so that it is destroyed after
        // it. Both are built anew for each case and carry nothing over to the next.
        identessais::PhraseIdentification phrase;
        identessais::SegmentIdentification segment(&phrase, c.texte);
        segment.contexteVoisins = &ctx.contexte;
        // Passed to the call but not checked afterwards; the test looks only at the returned
        // language.
        bool attendre = false;
        EXPECT_EQ(id.IdentifieLangueSegment(segment, attendre), c.attendu);
    }
}

} // namespace
