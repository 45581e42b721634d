// The handler tables of the engine's texts through the tag interpreter, in
// both output string classes, and the fallback of malformed markup: the text
// without its tags, the flag, one verbose log line that never quotes the text.

#include <mutex>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/BalisesMoteur.h"

namespace {

using namespace correcteur::async;

// Picks which handler table a case goes through; the loop below maps each value to two getters,
// one per output string class.
enum class Table { Analyse, Variantes };

// One row serves both string classes, so sortie and echec must hold for either. nom only labels a
// failure.
struct Cas {
    char const *nom;
    Table table;
    std::u16string entree;
    std::u16string sortie;
    bool echec;
};

// Text can come back unchanged without a failure: unknown tags, tags with attributes and a lone
// "<" stay as written with echec false. Only a handled tag left unpaired sets it, and then the
// tags go while the words stay: "un <changement>mot" gives "un mot".
std::vector<Cas> const kCas = {
    {"changement", Table::Analyse, u"un <changement>mot</changement> ici",
     u"un <span class=\"changement\">mot</span> ici", false},
    {"étiquette secondaire", Table::Analyse, u"<etiquetteSecondaire>nom</etiquetteSecondaire>",
     u"<span class=\"etiquetteSecondaire\">nom</span>", false},
    {"imbriqués, de l'intérieur", Table::Analyse,
     u"<etiquetteSecondaire>a <changement>b</changement> c</etiquetteSecondaire> d",
     u"<span class=\"etiquetteSecondaire\">a <span class=\"changement\">b</span> c</span> d", false},
    {"deux à la suite", Table::Analyse, u"<changement>a</changement><changement>b</changement>",
     u"<span class=\"changement\">a</span><span class=\"changement\">b</span>", false},
    {"avec attributs: appariée, sans traitement", Table::Analyse, u"<changement x=\"1\">a</changement>",
     u"<changement x=\"1\">a</changement>", false},
    {"balise inconnue", Table::Analyse, u"<gras>a</gras> b", u"<gras>a</gras> b", false},
    {"marque d'une autre table", Table::Analyse, u"<rectif>a</rectif>", u"<rectif>a</rectif>", false},
    {"sans balise", Table::Analyse, u"texte simple", u"texte simple", false},
    {"entités décodées", Table::Analyse, u"a &lt; b &amp; c", u"a < b & c", false},
    {"chevron seul", Table::Analyse, u"a < b", u"a < b", false},
    {"chevron parasite", Table::Analyse, u"a <b <changement>c</changement>",
     u"a <b <span class=\"changement\">c</span>", false},
    {"vide", Table::Analyse, u"", u"", false},
    {"variante", Table::Variantes, u"un <rectif>évènement</rectif>", u"un <span class=\"marque\">évènement</span>",
     false},
    {"changement sous la table des variantes", Table::Variantes, u"<changement>a</changement>",
     u"<changement>a</changement>", false},
    {"ouvrante sans fermante", Table::Analyse, u"un <changement>mot", u"un mot", true},
    {"fermante d'un autre nom", Table::Analyse, u"<changement>mot</rectif> fin", u"mot fin", true},
    {"variante sans fermante", Table::Variantes, u"<rectif>a", u"a", true},
};

// Brings either string class to std::u16string, so that one expected value can be compared with
// both results.
template <typename Chaine>
std::u16string Texte(Chaine const &c)
{
    return std::u16string(c.Prete());
}

// Must stay ahead of the first use with UniChaine, since a specialization declared after its
// implicit instantiation is ill-formed.
template <>
std::u16string Texte(UniChaine const &c)
{
    return std::u16string(c.Texte());
}

TEST(BalisesMoteur, LesDeuxTablesDansLesDeuxClasses)
{
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const entree{std::u16string_view(c.entree)};
        // Starts at the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the case. For "vide", which expects false, it starts at true.
        bool echecN = !c.echec;
        nbk::ChaineN const n = FormateTexteMoteur(
            entree, c.table == Table::Analyse ? DonneTableBalisesAnalyse() : DonneTableMarquesVariantes(), "essai",
            &echecN);
        EXPECT_EQ(Texte(n), c.sortie);
        EXPECT_EQ(echecN, c.echec);
        bool echecU = !c.echec;
        // Same input and label as above; the table is the argument that selects the UniChaine
        // result.
        UniChaine const u = FormateTexteMoteur(
            entree, c.table == Table::Analyse ? DonneTableBalisesAnalyseUni() : DonneTableMarquesVariantesUni(),
            "essai", &echecU);
        EXPECT_EQ(Texte(u), c.sortie);
        EXPECT_EQ(echecU, c.echec);
    }
}

TEST(BalisesMoteur, LesTablesNeSontConstruitesQuUneFois)
{
    // Equal addresses mean that both calls return the same object, not two equal tables.
    EXPECT_EQ(&DonneTableBalisesAnalyse(), &DonneTableBalisesAnalyse());
    // The sizes match the names that kCas shows being converted: changement and
    // etiquetteSecondaire here, rectif alone in the variants table.
    EXPECT_EQ(DonneTableBalisesAnalyse().size(), 2u);
    EXPECT_EQ(DonneTableMarquesVariantes().size(), 1u);
    EXPECT_EQ(DonneTableBalisesAnalyseUni().size(), 2u);
    EXPECT_EQ(DonneTableMarquesVariantesUni().size(), 1u);
}

// Records what glog writes.
class Enregistreur : public google::LogSink {
public:
    // The text is copied by pointer and length, because glog does not promise a terminating zero
    // and the buffer is only valid during the call.
    void send(google::LogSeverity, char const *, char const *, int, google::LogMessageTime const &,
              char const *message, std::size_t longueur) override
    {
        std::lock_guard l(verrou);
        lignes.emplace_back(message, longueur);
    }
    // Returns a copy made under the lock, so the caller can read it while other threads still log.
    std::vector<std::string> Lignes()
    {
        std::lock_guard l(verrou);
        return lignes;
    }

private:
    std::mutex verrou;
    std::vector<std::string> lignes;
};

TEST(BalisesMoteur, UnTexteMalBaliseEstJournaliseSansSonTexte)
{
    Enregistreur enregistreur;
    google::AddLogSink(&enregistreur);
    // FLAGS_v is global to the process; its value is saved here and put back below so that later
    // tests log as before.
    int const v = FLAGS_v;
    FLAGS_v = 1;
    FormateTexteMoteur(UniChaine(u"<changement>secret"), DonneTableBalisesAnalyse(), "analyse détaillée");
    // Well-formed text: it must add no line, which the count of one below also checks.
    FormateTexteMoteur(UniChaine(u"<changement>bien</changement>"), DonneTableBalisesAnalyse(), "analyse détaillée");
    FLAGS_v = 0;
    // Below the verbose level: nothing.
    FormateTexteMoteur(UniChaine(u"<changement>caché"), DonneTableBalisesAnalyse(), "analyse détaillée");
    FLAGS_v = v;
    // glog keeps only the raw pointer, so the sink is removed before any ASSERT can return early
    // and destroy it while registered.
    google::RemoveLogSink(&enregistreur);
    std::vector<std::string> const lignes = enregistreur.Lignes();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_NE(lignes[0].find("analyse détaillée"), std::string::npos) << lignes[0];
    // The length counts the tag as well: 12 characters for "<changement>" plus 6 for "secret" make
    // 18.
    EXPECT_NE(lignes[0].find("18 caractères"), std::string::npos) << lignes[0];
    EXPECT_EQ(lignes[0].find("secret"), std::string::npos) << lignes[0];
}

} // namespace
