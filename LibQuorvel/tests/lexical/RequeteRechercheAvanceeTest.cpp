// The query of an advanced search as content parameters describe it: the
// saved query with its options and the page's state, or a headword search,
// then the default options in their order of precedence.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

using namespace dictionnaires;
using soutienquorvel::JournalGlog;
using Options = std::vector<std::pair<std::string, uint64_t>>;
using Affichage = std::vector<std::pair<std::string, std::string>>;

std::string U8(UniChaine const &u)
{
    std::unique_ptr<char[]> const t = u.DonneUTF8();
    return t ? std::string(t.get()) : std::string();
}

UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8);
}

Options Recherche(RequeteRechercheAvancee const &r)
{
    Options o;
    for (auto const &[cle, valeur] : r.optionsRecherche)
        o.emplace_back(U8(cle), valeur);
    return o;
}

Affichage AffichageDe(RequeteRechercheAvancee const &r)
{
    Affichage a;
    for (auto const &[cle, valeur] : r.optionsAffichage)
        a.emplace_back(U8(cle), U8(valeur));
    return a;
}

// A saved query: words ending with "tion", with the options given.
UniChaine Sauvee(char const *operateur, Options const &options, Affichage const &affichage = {})
{
    auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
    auto mot = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"Mot"));
    mot->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(U(operateur)));
    mot->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"tion")));
    groupe->AjouteCritere(mot);
    CritereRechercheAvancee::TableOptionsRequete o;
    for (auto const &[cle, valeur] : options)
        o[U(cle.c_str())] = valeur;
    CritereRechercheAvancee::TableOptionsAffichage a;
    for (auto const &[cle, valeur] : affichage)
        a[U(cle.c_str())] = U(valeur.c_str());
    return groupe->SerialiseDansChaineAvecOptions(o, a);
}

Affichage const kApercu{{"kOptionAffichageRAMasquerApercu", "0"}};
Options const kDefauts{{"AccepteNonAlpha", 1},
                       {"MalgrayAccent", 1},
                       {"NbDeCaracteresAAjouterOptionnel", 1},
                       {"NbDeCaracteresAEnleverOptionnel", 1},
                       {"SlmtFormeCanonique", 0}};

struct Cas {
    char const *nom;
    ParametresContenu parametres;
    bool langueEnTexte;
    bool critere;
    Options recherche; // sorted as the table keeps them
    Affichage affichage;
};

class RequeteRechercheAvanceeCas : public ::testing::TestWithParam<Cas> {};

TEST_P(RequeteRechercheAvanceeCas, DonneLaRequeteEtSesOptions)
{
    Cas const &c = GetParam();
    StTrace trace;
    RequeteRechercheAvancee const r = LisRequeteRechercheAvancee(trace, c.parametres, c.langueEnTexte);
    EXPECT_EQ(r.critere != nullptr, c.critere);
    EXPECT_EQ(Recherche(r), c.recherche);
    EXPECT_EQ(AffichageDe(r), c.affichage);
}

INSTANTIATE_TEST_SUITE_P(
    Parametres, RequeteRechercheAvanceeCas,
    ::testing::Values(
        Cas{"Rien", {}, false, false, kDefauts, kApercu},
        // The language's bit makes the table non-empty: only the two
        // options that are always set are added.
        Cas{"VedetteAnglaise",
            {{U("langue"), eLangue::Anglais}, {U("vedette"), U("tion")}, {U("mode"), U("TerminePar")}},
            false,
            true,
            {{"BitsLanguesActives", 4}, {"MalgrayAccent", 1}, {"SlmtFormeCanonique", 0}},
            kApercu},
        Cas{"VedetteFrancaise",
            {{U("langue"), eLangue::Francais}, {U("vedette"), U("tion")}, {U("mode"), U("CommencePar")}},
            false,
            true,
            {{"BitsLanguesActives", 2}, {"MalgrayAccent", 1}, {"SlmtFormeCanonique", 0}},
            kApercu},
        // A page's parameters are texts: the language by its ISO code.
        Cas{"VedetteDUnePage",
            {{U("langue"), U("en")}, {U("vedette"), U("tion")}, {U("mode"), U("TerminePar")}},
            true,
            true,
            {{"BitsLanguesActives", 4}, {"MalgrayAccent", 1}, {"SlmtFormeCanonique", 0}},
            kApercu},
        Cas{"VedetteDUnePageDansUneLangueInconnue",
            {{U("langue"), U("de")}, {U("vedette"), U("tion")}, {U("mode"), U("TerminePar")}},
            true,
            true,
            {{"BitsLanguesActives", 1}, {"MalgrayAccent", 1}, {"SlmtFormeCanonique", 0}},
            kApercu},
        // A language given as a value of another alternative counts as absent.
        Cas{"LangueEnTexteHorsDUnePage",
            {{U("langue"), U("en")}, {U("vedette"), U("tion")}, {U("mode"), U("TerminePar")}},
            false,
            false,
            kDefauts,
            kApercu},
        Cas{"VedetteSansMode", {{U("langue"), eLangue::Anglais}, {U("vedette"), U("tion")}}, false, false, kDefauts, kApercu},
        // The saved options stand; only the missing ones are added.
        Cas{"SauveeAvecSesOptions",
            {{U("criteres"), Sauvee("TerminePar", {{"MalgrayAccent", 0}, {"BitsLanguesActives", 2}}, {{"Tri", "alpha"}})}},
            false,
            true,
            {{"BitsLanguesActives", 2}, {"MalgrayAccent", 0}, {"SlmtFormeCanonique", 0}},
            {{"Tri", "alpha"}}},
        // English in the languages searched: accents never count.
        Cas{"SauveeAvecLAnglais",
            {{U("criteres"), Sauvee("TerminePar", {{"MalgrayAccent", 0}, {"BitsLanguesActives", 6}})}},
            false,
            true,
            {{"BitsLanguesActives", 6}, {"MalgrayAccent", 1}, {"SlmtFormeCanonique", 0}},
            kApercu},
        Cas{"SauveeSansOptions", {{U("criteres"), Sauvee("TerminePar", {})}}, false, true, kDefauts, kApercu},
        // The page's state replaces the saved options it names.
        Cas{"SauveeEtEtat",
            {{U("criteres"), Sauvee("TerminePar", {{"MalgrayAccent", 0}, {"BitsLanguesActives", 2}})},
             {U("etat"), U("optionsRequete=SlmtFormeCanonique%3D1%26MalgrayAccent%3D0&optionsAffichage=Tri%3Dlong")}},
            false,
            true,
            {{"BitsLanguesActives", 2}, {"MalgrayAccent", 0}, {"SlmtFormeCanonique", 1}},
            {{"Tri", "long"}}},
        // An anagram is a quick search, whatever else the group holds.
        Cas{"Anagramme", {{U("criteres"), Sauvee("Anagramme", {{"BitsLanguesActives", 2}})}}, false, true,
            {{"BitsLanguesActives", 2}, {"MalgrayAccent", 1}, {"SlmtFormeCanonique", 0}}, kApercu},
        // "criteres" wins over a headword search.
        Cas{"SauveeEtVedette",
            {{U("criteres"), U("")}, {U("langue"), eLangue::Anglais}, {U("vedette"), U("x")}, {U("mode"), U("Contient")}},
            false,
            false,
            kDefauts,
            kApercu}),
    [](::testing::TestParamInfo<Cas> const &info) { return std::string(info.param.nom); });

TEST(RequeteRechercheAvancee, UneRequeteInvalideEstCiteeCourteEtSansCaracteresDeControle)
{
    StTrace trace;
    JournalGlog::Instance().Vide();
    std::string long_(5000, 'y');
    long_[3] = '\n';
    RequeteRechercheAvancee const r = LisRequeteRechercheAvancee(trace, {{U("criteres"), U(long_.c_str())}});
    EXPECT_EQ(r.critere, nullptr);
    std::vector<JournalGlog::Ligne> const lignes = JournalGlog::Instance().Lignes();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].gravite, google::GLOG_WARNING);
    std::string const attendu = "Recherche avancée invalide : yyy\\u000a" + std::string(36, 'y') + "…";
    EXPECT_NE(lignes[0].texte.find(attendu), std::string::npos) << lignes[0].texte;
    EXPECT_EQ(lignes[0].texte.find(std::string(41, 'y')), std::string::npos);
}

TEST(RequeteRechercheAvancee, ExtraitNeCoupePasUnCaractere)
{
    // "😀" is two UTF-16 units: a cut between them would leave half of it.
    std::u16string texte(39, u'a');
    texte += u"😀b";
    EXPECT_EQ(serviceslexicaux::ExtraitPourJournal(UniChaine(texte)), std::string(39, 'a') + "…");
    EXPECT_EQ(serviceslexicaux::ExtraitPourJournal(UniChaine(u"court")), "court");
    EXPECT_EQ(serviceslexicaux::ExtraitPourJournal(UniChaine(u"\u2028\u007f\t")), "\\u2028\\u007f\\u0009");
}

} // namespace
