// The client model on real sessions over the staged modules: a mirror receives
// every action and event of the session, and feeds the navigation through its
// detections and a detections list whose edits a test widget tree replays.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/IterateursDetections.h"
#include "LibQuorvel/protocol/IterateursListeDetections.h"
#include "LibQuorvel/protocol/ListeDetections.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "LibQuorvel/tests/reel/SessionReelleEssai.h"
#include "LibQuorvel/tests/protocol/Rejoueur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/Prisme.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;
using hoteessai::SessionReelleEssai;
namespace ev = correcteur::async::evenements;

// Written for these tests: a French then an English paragraph, each with
// misspellings, in one zone.
std::u16string const kTexte =
    u"Le travial de la semaine est enfin terminé. Nous avons vu le chat dans la cuisinne. "
    u"Les enfants jouent dans le jardinn.\n"
    u"The old libary on the main street has reopened. We saw the cat in the kitchenn. "
    u"The children play in the gardne.";

IdPrisme const kVoletLangue(ePrismeLangue);

// The session, its mirror and its list, fed in the order of the session's events;
// every edit of the list is replayed on a test widget tree and checked at once.
class Client {
public:
    explicit Client(IdPrisme volet) : volet(volet) {}

    void Applique(HoteCorrecteurEssai &session, Action const &action)
    {
        miroir.Appliquer(action);
        session.Appliquer(action);
    }

    // Feeds the events received since the last call.
    void Recoit(HoteCorrecteurEssai const &session)
    {
        std::vector<Evenement> const tous = session.Evenements();
        for (; lus < tous.size(); ++lus)
            Recoit(tous[lus]);
    }

    template <class Paire> void Marche(Paire paire, bool vue = true)
    {
        auto [it, fin] = paire;
        for (int garde = 0; it != fin; ++it) {
            ASSERT_LT(++garde, 100000) << "the walk does not end";
            ActionLDD const a = *it;
            ++nbActions;
            if (vue) {
                ASSERT_EQ(rejoueur.Rejoue(a), "");
                ASSERT_EQ(rejoueur.Compare(ldd.grapheAffichage), "");
            }
            ASSERT_EQ(VerifieInvariantsLDD(ldd), "");
        }
    }

    // The sentences an edit will set aside leave the panel first.
    void Invalide(IntervalleDocument const &intervalle)
    {
        for (Uuid const &id : miroir.DonnePhrasesInvalidees(intervalle))
            if (!id.is_nil())
                Marche(ldd.InvalidePhrase(miroir, id, volet));
    }

    ClientCorrecteurAsync miroir;
    LDD ldd{miroir};
    essais_protocole::Rejoueur rejoueur;
    IdPrisme volet;
    std::size_t nbActions = 0;
    std::optional<IdPrisme> prismeGlobalMontre;

private:
    void Recoit(Evenement const &e)
    {
        if (auto const *d = std::get_if<ev::NouveauDecoupage>(&e))
            for (Uuid const &id : d->suppressionsPhrases)
                Marche(ldd.LiberePhrase(miroir, id, volet));
        if (auto const *s = std::get_if<ev::SuppressionDetectionsGlobales>(&e)) {
            if (prismeGlobalMontre)
                Marche(std::pair{IterateurSupprimeDetectionsGlobales::Debut(ldd, *s, prismeGlobalMontre),
                                 IterateurSupprimeDetectionsGlobales::Fin(ldd, *s, prismeGlobalMontre)});
            ldd.SupprimeDetectionsGlobales(*s);
        }
        bool const nouvelle = [&] {
            auto const *a = std::get_if<ev::AnalyseLocale>(&e);
            return a != nullptr && miroir.analysesLocales.count(a->idPhrase) == 0;
        }();
        miroir.Consomme(e);
        if (auto const *a = std::get_if<ev::AnalyseLocale>(&e); a && nouvelle &&
                                                                  miroir.analysesLocales.count(a->idPhrase) != 0) {
            Marche(ldd.InserePhrase(miroir, a->idPhrase, volet));
            ldd.RessuscitePhrase(miroir, a->idPhrase);
        }
        if (auto const *n = std::get_if<ev::NouvellesDetectionsGlobales>(&e)) {
            ldd.InsereDetectionsGlobales(*n, miroir);
            if (prismeGlobalMontre)
                Marche(std::pair{IterateurInsereDetectionsGlobales::Debut(ldd, miroir, *n, prismeGlobalMontre),
                                 IterateurInsereDetectionsGlobales::Fin(ldd, miroir, *n, prismeGlobalMontre)});
        }
    }

    std::size_t lus = 0;
};

class ModeleClientReel : public SessionReelleEssai {
protected:
    ModeleClientReel() : SessionReelleEssai("ModeleClientReel", "modele-client") {}

    static Action Initialisation(std::u16string const &texte)
    {
        actions::Initialiser a;
        a.zones.emplace_back(std::u16string_view(texte));
        return a;
    }

};

int32_t DebutPhrase(ClientCorrecteurAsync const &c, Uuid const &id)
{
    auto const it = c.decoupageSelonIdentificateur.find(id);
    return it == c.decoupageSelonIdentificateur.end() ? -1 : it->second.debut.position;
}

// The detections of the pane in text order, as absolute intervals.
std::vector<std::pair<int32_t, int32_t>> Montrees(ClientCorrecteurAsync const &c, IdPrisme volet)
{
    std::vector<std::pair<int32_t, int32_t>> r;
    for (auto it = IterateurDetectionsTexte::Debut(c); !it.EstFin(); ++it)
        if (it.EstAfficheeDansVolet(volet)) {
            DetectionComposantTexte const t = DonneDetectionComposantTexte(it.DonneIterateurPhrase());
            r.emplace_back(t.debut.position, t.fin.position);
        }
    return r;
}

std::size_t NbDuPrisme(ClientCorrecteurAsync const &c, IdPrisme volet, IdPrisme prisme)
{
    std::size_t n = 0;
    for (auto it = IterateurDetectionsTexte::Debut(c); !it.EstFin(); ++it)
        n += it.EstAfficheeDansVolet(volet) && PrismeDeDetection(*it) == prisme;
    return n;
}

// The texts of the pane's detections, in text order.
std::vector<std::u16string> Textes(std::vector<std::pair<int32_t, int32_t>> const &intervalles, std::u16string const &texte)
{
    std::vector<std::u16string> r;
    for (auto const &[debut, fin] : intervalles)
        r.push_back(texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
    return r;
}

// The children of a prism node in the display tree: "[FR]", "[EN]" for the
// language nodes, "d" for a detection.
std::string EnfantsPrisme(LDD &ldd, IdPrisme p)
{
    auto const prisme = ldd.TrouveNoeud(ldd.grapheAffichage, p);
    if (prisme == ldd.grapheAffichage.end())
        return "none";
    std::string r;
    auto [d, f] = ldd.grapheAffichage.Enfants(prisme->first);
    for (; d != f; ++d) {
        ELDD const &e = ldd.grapheAffichage.noeuds.at(d->second);
        if (auto const *l = std::get_if<AttributsLangue>(&e.attributs))
            r += l->langue == eLangue::Francais ? "[FR]" : "[EN]";
        else
            r += "d";
    }
    return r;
}

TEST_F(ModeleClientReel, NavigationListeEtCorrection)
{
    HoteCorrecteurEssai &s = Ouvre();
    Client client(kVoletLangue);
    client.Applique(s, Initialisation(kTexte));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    client.Recoit(s);
    ASSERT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    ClientCorrecteurAsync const &m = client.miroir;

    // The pane's detections are the misspellings, at their place in the text.
    std::vector<std::pair<int32_t, int32_t>> const montrees = Montrees(m, kVoletLangue);
    std::vector<std::u16string> const textes = Textes(montrees, kTexte);
    for (std::u16string const mot : {u"travial", u"cuisinne", u"jardinn", u"libary", u"kitchenn", u"gardne"})
        EXPECT_NE(std::find(textes.begin(), textes.end(), mot), textes.end()) << std::string(mot.begin(), mot.end());

    // The misspellings' prism node (the unknown words, under the language pane's
    // root) splits its detections by language.
    ASSERT_FALSE(IterateurDetectionsTexte::Debut(m).EstFin());
    IdPrisme const prismeFautes = PrismeDeDetection(*IterateurDetectionsTexte::Debut(m));
    EXPECT_EQ(prismeFautes, IdPrisme(ePrismeLingMotsInconnus));
    std::string const enfants = EnfantsPrisme(client.ldd, prismeFautes);
    EXPECT_EQ(enfants.rfind("[FR]", 0), 0u) << enfants;
    EXPECT_NE(enfants.find("[EN]"), std::string::npos) << enfants;
    EXPECT_EQ(static_cast<std::size_t>(std::count(enfants.begin(), enfants.end(), 'd')),
              NbDuPrisme(m, kVoletLangue, prismeFautes));
    EXPECT_GT(client.nbActions, montrees.size());

    // Next from the start visits every shown detection once, in text order;
    // previous from the end visits them in reverse.
    std::vector<std::pair<int32_t, int32_t>> suivantes, precedentes;
    IntervalleDocument position{0, 0};
    for (int garde = 0; garde < 1000; ++garde) {
        auto const it = IterateurDetectionsTexte::TrouveDetectionSuivante(m, position, kVoletLangue);
        if (it.EstFin())
            break;
        DetectionComposantTexte const t = DonneDetectionComposantTexte(it.DonneIterateurPhrase());
        suivantes.emplace_back(t.debut.position, t.fin.position);
        position = {t.debut, t.fin};
    }
    EXPECT_EQ(suivantes, montrees);
    int32_t const fin = static_cast<int32_t>(kTexte.size()) + 10;
    position = {fin, fin};
    for (int garde = 0; garde < 1000; ++garde) {
        auto const it = IterateurDetectionsTexte::TrouveDetectionPrecedente(m, position, kVoletLangue);
        if (it.EstFin())
            break;
        DetectionComposantTexte const t = DonneDetectionComposantTexte(it.DonneIterateurPhrase());
        precedentes.emplace_back(t.debut.position, t.fin.position);
        position = {t.debut, t.fin};
    }
    std::reverse(precedentes.begin(), precedentes.end());
    EXPECT_EQ(precedentes, montrees);

    // An edit across the boundary of the second and third sentences invalidates
    // both; the panel follows through their new analysis.
    std::size_t const limite = kTexte.find(u"cuisinne. Les");
    ASSERT_NE(limite, std::u16string::npos);
    Diff diff;
    diff.intervalle = {Coord1D(static_cast<int32_t>(limite + 8)), Coord1D(static_cast<int32_t>(limite + 10))};
    diff.texte = nbk::ChaineN(u" ; l");
    diff.texteOriginal = nbk::ChaineN(u". ");
    std::array<Uuid, 2> const invalidees = m.DonnePhrasesInvalidees(diff.intervalle);
    ASSERT_FALSE(invalidees[1].is_nil());
    client.Invalide(diff.intervalle);
    actions::RemplacerTexte remplacer;
    remplacer.diff = diff;
    remplacer.phrasesInvalidees = invalidees;
    client.Applique(s, remplacer);
    ASSERT_TRUE(s.AttendsFinAnalyse(2));
    s.AttendsFinTraitements();
    client.Recoit(s);
    EXPECT_EQ(HoteCorrecteurEssai::Compte<ev::Erreur>(s.Evenements()), 0u);
    std::u16string texte = kTexte;
    texte.replace(limite + 8, 2, u" ; l");
    std::vector<std::u16string> const apres = Textes(Montrees(m, kVoletLangue), texte);
    for (std::u16string const mot : {u"travial", u"cuisinne", u"jardinn", u"gardne"})
        EXPECT_NE(std::find(apres.begin(), apres.end(), mot), apres.end()) << std::string(mot.begin(), mot.end());
    // The panel shows exactly the pane's detections of the text as it now stands.
    std::string const enfantsApres = EnfantsPrisme(client.ldd, prismeFautes);
    EXPECT_EQ(static_cast<std::size_t>(std::count(enfantsApres.begin(), enfantsApres.end(), 'd')),
              NbDuPrisme(m, kVoletLangue, prismeFautes));
    EXPECT_EQ(enfantsApres.rfind("[FR]", 0), 0u) << enfantsApres;

    // The client applies the first misspelling's correction to its mirror and sends
    // the same change to the session: the detection counts as corrected, and its
    // colour changes.
    auto it = IterateurDetectionsTexte::TrouveDetectionSuivante(m, {0, 0}, kVoletLangue);
    ASSERT_FALSE(it.EstFin());
    auto const *volet = std::get_if<correcteur::analyse::DetectionVolet>(&it->genre);
    ASSERT_NE(volet, nullptr);
    DetectionComposantTexte const avant = DonneDetectionComposantTexte(it.DonneIterateurPhrase());
    actions::AppliquerCorrection correction;
    correction.idPhrase = it.DonneIdPhrase();
    correction.intervalle = it->intervalle;
    correction.intervalleAbsolu = {avant.debut.position, avant.fin.position};
    correction.texte = nbk::ChaineN(u"travail");
    correction.texteOriginal = nbk::ChaineN(u"travial");
    correction.idDetections = {it->id};
    correction.typeAction = ActionCorrection::Appliquer;
    client.miroir.Appliquer(correction);
    Diff change;
    change.intervalle = {avant.debut, avant.fin};
    change.texte = correction.texte;
    change.texteOriginal = correction.texteOriginal;
    s.RemplacerTexte(change);
    EXPECT_TRUE(m.EstDetectionCorrigee({avant.debut, avant.fin}, *volet));
    DetectionComposantTexte const corrigee =
        DonneDetectionComposantTexte(IterateurDetectionsTexte::TrouveDetectionSuivante(m, {0, 0}, kVoletLangue)
                                         .DonneIterateurPhrase());
    EXPECT_NE(corrigee.couleur, avant.couleur);
    EXPECT_EQ(corrigee.couleur.DonneValeur(), kSouligneVert);
    ASSERT_TRUE(s.AttendsFinAnalyse(3));
    s.InterrompreEtAttendre();
}

// Quotation marks over two sentences: the between-quotes detection stands under
// its prism in the global tree, and in the display tree once that prism is shown.
TEST_F(ModeleClientReel, EntreGuillemetsDansLesDeuxArbres)
{
    std::u16string const texte = u"Le guide nous a dit\u00A0: \u00AB\u00A0Nous partirons demain matin. "
                                 u"Le train part tr\u00E8s t\u00F4t.\u00A0\u00BB Puis il est sorti.";
    HoteCorrecteurEssai &s = Ouvre();
    IdPrisme const prisme(ePrismeEntreGuillemets);
    Client client(prisme);
    client.Applique(s, Initialisation(texte));
    ASSERT_TRUE(s.AttendsFinAnalyse(1));
    s.AttendsFinTraitements();
    client.Recoit(s);
    LDD &ldd = client.ldd;
    auto const racine = ldd.TrouveRacine(ldd.grapheGlobal, prisme);
    ASSERT_NE(racine, ldd.grapheGlobal.end());
    ASSERT_EQ(ldd.NbEnfants(ldd.grapheGlobal, racine->first), 1u);
    Uuid const id = ldd.grapheGlobal.Enfants(racine->first).first->second;
    EXPECT_EQ(ldd.TrouveRacine(ldd.grapheAffichage, prisme), ldd.grapheAffichage.end());
    client.Marche(std::pair{IterateurAfficheDetectionsGlobales::Debut(ldd, prisme),
                            IterateurAfficheDetectionsGlobales::Fin(ldd, prisme)});
    ASSERT_NE(ldd.grapheAffichage.find(id), ldd.grapheAffichage.end());
    EXPECT_EQ(ldd.grapheAffichage.find(id)->second.idParent, ldd.TrouveRacine(ldd.grapheAffichage, prisme)->first);
    // The detection starts at the opening mark.
    auto const &a = std::get<AttributsDetection>(ldd.grapheGlobal.noeuds.at(id).attributs);
    auto const phrase = DebutPhrase(client.miroir, UuidDeReference(a.phrase));
    EXPECT_EQ(phrase + a.borneDebut, static_cast<int32_t>(texte.find(u'\u00AB')));
}

} // namespace
