// The searches of the string tables: by word with options, counters and
// recovery callbacks, by prefix, by anagram, by wildcard pattern and through
// scored transformations, on small tables.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TableChaineTexte.h"

using namespace testtable;
using nbk::ProbabiliteTransformation;
using Options = TableChaineNoyau::_OptionRecherche;
using Clefs = std::vector<std::u16string>;

namespace {

// Gives a narrow string, so that a failed comparison prints the key as text.
std::string Utf8(std::u16string const &s)
{
    return nbk::to_string(N(s));
}

// Keeps the order of the list, so both sides of a comparison must already be in the same order
// when they come here.
std::vector<std::string> Utf8(Clefs const &v)
{
    std::vector<std::string> r;
    for (auto const &s : v)
        r.push_back(Utf8(s));
    return r;
}

// Each key gets as its value its position in the list, counted from 1: Table({ch, chat}) stores
// "1" under ch and "2" under chat. Reordering a list therefore changes the values that some tests
// expect.
TableTexte Table(Clefs const &clefs)
{
    TableTexte t;
    t.AjouteNumerotees(clefs);
    return t;
}

// Collects what FormesPour hands over and checks that the returned bool is true exactly when
// something was collected. The check is an EXPECT because a gtest ASSERT needs a function
// returning void. A maximum of 0 sets no limit, a null callback stands for the library's default,
// and debut is the offset in the word where reading starts.
ResultatsTable Pour(TableTexte const &t, std::u16string const &mot, Options o = {}, uint64_t maximum = 0,
                    nbk::RecuperationForme recuperation = nullptr, uint64_t debut = 0)
{
    ResultatsTable r;
    bool const trouve = t.FormesPour(N(mot), o, maximum, &r, recuperation, debut);
    EXPECT_EQ(trouve, !r.formes.empty());
    return r;
}

ResultatsTable Commencant(TableTexte const &t, std::u16string const &prefixe, Options o = {}, uint64_t maximum = 0)
{
    ResultatsTable r;
    bool const trouve = t.FormesCommencant(N(prefixe), o, maximum, &r);
    EXPECT_EQ(trouve, !r.formes.empty());
    return r;
}

ResultatsTable Anagrammes(TableTexte const &t, std::u16string const &mot, Options o = {}, uint64_t maximum = 0)
{
    ResultatsTable r;
    bool const trouve = t.FormesPourAnagrammes(N(mot), o, maximum, &r);
    EXPECT_EQ(trouve, !r.formes.empty());
    return r;
}

// Takes bare flags rather than Options, since FormesPourJoker has no counters to receive.
ResultatsTable Joker(TableTexte const &t, std::u16string const &motif, uint64_t drapeaux = 0, uint64_t maximum = 0)
{
    ResultatsTable r;
    bool const trouve = t.FormesPourJoker(N(motif), drapeaux, maximum, &r);
    EXPECT_EQ(trouve, !r.formes.empty());
    return r;
}

// Sets the flags alone; the counters and parametre keep the defaults of Options.
Options Drapeaux(uint64_t d)
{
    Options o;
    o.drapeaux = d;
    return o;
}

} // namespace

// ---- FormesPour ----

TEST(TableChaineRecherche, FormesPourUneClefExacte)
{
    TableTexte t = Table({u"chat", u"chaton", u"chien"});
    ResultatsTable r = Pour(t, u"chat");
    ASSERT_EQ(r.formes.size(), 1u);
    // Value "1" because chat is the first key, cost 0 because nothing was altered, and 4 units of
    // the word consumed.
    EXPECT_EQ(r.formes[0], (Forme{u"chat", u"1", 0, 4}));
    // A word that stops inside a longer key (cha) or runs past a key (chats) is not a match, and
    // the empty word finds nothing here because the table holds no empty key.
    EXPECT_TRUE(Pour(t, u"cha").formes.empty());
    EXPECT_TRUE(Pour(t, u"chats").formes.empty());
    EXPECT_TRUE(Pour(t, u"").formes.empty());
    TableTexte vide;
    EXPECT_TRUE(Pour(vide, u"chat").formes.empty());
}

struct CasPour {
    char const *nom;
    Clefs clefs;
    std::u16string mot;
    Options options;
    Clefs attendues; // sorted
};

// The order of the arguments matters, as all five have the same type. The added letters come in
// two strengths: ajouter must be used up, so "chat" with one of them does not find chat, while
// peutAjouter may stay unused, so the same word does find it.
Options AvecCompteurs(uint8_t sauter, uint8_t ajouter, uint8_t peutAjouter, uint8_t consonnes, uint8_t voyelles,
                      uint64_t drapeaux = 0)
{
    Options o;
    o.drapeaux = drapeaux;
    o.nbCarsASauter = sauter;
    o.nbLettresAAjouter = ajouter;
    o.nbLettresPeutAjouter = peutAjouter;
    o.nbConsonnesAAjouter = consonnes;
    o.nbVoyellesAAjouter = voyelles;
    return o;
}

TEST(TableChaineRecherche, FormesPourOptionsEtCompteurs)
{
    // The first four keys are prefixes of one another, so a walk towards chaton passes through ch,
    // cha and chat. That is what the cases on stopping early or reporting along the way rely on.
    Clefs const animaux = {u"ch", u"cha", u"chat", u"chaton", u"chien", u"été", u"porte-clé"};
    // Some cases traced: "chaxt" finds chat by skipping the x. "chen" finds chien by adding an i
    // between h and e, which a vowel or a free letter allows and a consonant does not. "chat noir"
    // yields only chat, since ch and cha are followed by a letter and not by a separator; in
    // "chatnoir" the same goes for chat.
    CasPour const cas[] = {
        {"sans_option_exacte", animaux, u"chat", {}, {u"chat"}},
        {"partout_chaque_clef_du_chemin", animaux, u"chaton", Drapeaux(TableChaineNoyau::kRecherchePartout),
         {u"ch", u"cha", u"chat", u"chaton"}},
        {"debut_de_texte_avant_un_separateur", animaux, u"chat noir",
         Drapeaux(TableChaineNoyau::kRechercheDebutDeTexte), {u"chat"}},
        {"debut_de_texte_sans_separateur", animaux, u"chatnoir", Drapeaux(TableChaineNoyau::kRechercheDebutDeTexte),
         {}},
        {"accents_et_casse", animaux, u"ETE", Drapeaux(nbk::ChaineN::kMalgrayAccent | nbk::ChaineN::kMalgrayCasse),
         {u"été"}},
        {"accents_sans_option", animaux, u"ete", {}, {}},
        {"non_lettres_ignorees_dans_le_mot", animaux, u"c-h-a-t", Drapeaux(TableChaineNoyau::kRechercheIgnoreNonLettres),
         {u"chat"}},
        {"non_lettres_ignorees_dans_la_table", animaux, u"porteclé",
         Drapeaux(TableChaineNoyau::kRechercheIgnoreNonLettres), {u"porte-clé"}},
        {"sauter_un_caractere", animaux, u"chaxt", AvecCompteurs(1, 0, 0, 0, 0), {u"chat"}},
        {"lettre_a_ajouter", animaux, u"chen", AvecCompteurs(0, 1, 0, 0, 0), {u"chien"}},
        {"lettre_a_ajouter_obligatoire", animaux, u"chat", AvecCompteurs(0, 1, 0, 0, 0), {}},
        {"lettre_qui_peut_etre_ajoutee", animaux, u"chat", AvecCompteurs(0, 0, 1, 0, 0), {u"chat"}},
        {"lettre_qui_peut_etre_ajoutee_en_plus", animaux, u"chen", AvecCompteurs(0, 0, 1, 0, 0), {u"chien"}},
        {"consonne_a_ajouter", animaux, u"cha", AvecCompteurs(0, 0, 0, 1, 0), {u"chat"}},
        {"consonne_refuse_une_voyelle", animaux, u"chen", AvecCompteurs(0, 0, 0, 1, 0), {}},
        {"voyelle_a_ajouter", animaux, u"chen", AvecCompteurs(0, 0, 0, 0, 1), {u"chien"}},
        {"ligature_du_mot", {u"coeur"}, u"cœur", Drapeaux(nbk::ChaineN::kMalgrayLigature), {u"coeur"}},
        {"ligature_de_la_table", {u"cœur"}, u"coeur", Drapeaux(nbk::ChaineN::kMalgrayLigature), {u"cœur"}},
        {"ligature_sans_option", {u"cœur"}, u"coeur", {}, {}},
    };
    for (CasPour const &c : cas) {
        SCOPED_TRACE(c.nom);
        TableTexte t = Table(c.clefs);
        // ClefsTriees puts the found keys in sorted order, so the order in which the walk meets
        // them plays no part.
        EXPECT_EQ(Utf8(Pour(t, c.mot, c.options).ClefsTriees()), Utf8(c.attendues));
    }
}

TEST(TableChaineRecherche, FormesPourLongueurConsommeeEtDebut)
{
    TableTexte t = Table({u"ch", u"chat"});
    ResultatsTable r = Pour(t, u"chat noir", Drapeaux(TableChaineNoyau::kRechercheDebutDeTexte));
    ASSERT_EQ(r.formes.size(), 1u);
    // The space that ended the match is not counted as consumed.
    EXPECT_EQ(r.formes[0].consommee, 4u);
    r = Pour(t, u"chaton", Drapeaux(TableChaineNoyau::kRecherchePartout));
    ASSERT_EQ(r.formes.size(), 2u);
    // Each key met on the way reports its own length, 2 for ch and 4 for chat, and not the length
    // of the whole word.
    for (Forme const &f : r.formes)
        EXPECT_EQ(f.consommee, f.clef.size());
    // Starting at offset 3 passes over "le ". The consumed length is counted from that start, so
    // it is 4 and not 7.
    r = Pour(t, u"le chat", {}, 0, nullptr, 3);
    ASSERT_EQ(r.formes.size(), 1u);
    EXPECT_EQ(r.formes[0], (Forme{u"chat", u"2", 0, 4}));
    // A start beyond the end of the word, 5 for a word of 4 units, gives an empty result.
    EXPECT_TRUE(Pour(t, u"chat", {}, 0, nullptr, 5).formes.empty());
}

namespace {

// The library's default callback under another address, so that the general
// walk runs where the exact search would take its short cut.
bool DefautParLaMarche(nbk::RecuperationFormeParams const &p)
{
    // This has to stay a plain forward: a different answer here would make the comparison below
    // fail for a reason other than the short cut.
    return nbk::RecuperationFormeTelQuelAccepte(p);
}

} // namespace

TEST(TableChaineRecherche, RaccourciExactCommeLaMarche)
{
    // The keys cover the places where a short cut could differ from the walk: the empty key, keys
    // that themselves end in a mark beside the bare chat, a key that is a prefix of others, and a
    // character made of two UTF-16 units.
    TableTexte t = Table({u"", u"chat", u"chat!", u"chat-", u"chaton", u"ch", u"é", u"\U0001F600"});
    Clefs const mots = {u"", u"chat", u"chat!", u"chat-", u"chats", u"cha", u"chaton!", u"é", u"e", u"x",
                        u"\U0001F600", u"ch!", u"!"};
    // The two low bits of the counter switch the two settings, so its values 0 to 3 go through all
    // four combinations.
    for (int drapeaux = 0; drapeaux < 4; ++drapeaux) {
        t.MetsRecupereExclamation(drapeaux & 1);
        t.MetsRecupereTiretPourPrefixes(drapeaux & 2);
        for (auto const &m : mots)
            for (uint64_t maximum : {0, 1}) {
                SCOPED_TRACE(Utf8(m) + " " + std::to_string(drapeaux) + " " + std::to_string(maximum));
                // Whole lists are compared, so the number and order of the results count as well
                // as the keys. With 13 words, 2 maxima and 4 settings this makes 104 comparisons.
                EXPECT_EQ(Pour(t, m, {}, maximum).formes, Pour(t, m, {}, maximum, DefautParLaMarche).formes);
            }
    }
}

TEST(TableChaineRecherche, ExclamationEtTiretEnFinDeMot)
{
    TableTexte t = Table({u"chat"});
    // Until the settings are turned on, a final mark belongs to the word and prevents the match.
    EXPECT_TRUE(Pour(t, u"chat!").formes.empty());
    EXPECT_TRUE(Pour(t, u"chat-").formes.empty());
    t.MetsRecupereExclamation(true);
    EXPECT_EQ(Pour(t, u"chat!").Clefs(), Clefs{u"chat"});
    // The mark that was passed over is left out of the consumed length: 4 units of the 5 in
    // "chat!".
    EXPECT_EQ(Pour(t, u"chat!").formes[0].consommee, 4u);
    // Each mark has its own setting, so accepting "!" does nothing for "-".
    EXPECT_TRUE(Pour(t, u"chat-").formes.empty());
    t.MetsRecupereTiretPourPrefixes(true);
    EXPECT_EQ(Pour(t, u"chat-").Clefs(), Clefs{u"chat"});
    // Just one final mark is passed over, even with both settings on.
    EXPECT_TRUE(Pour(t, u"chat!!").formes.empty());
}

namespace {

// Grows with each call of RecuperationKs in whichever test makes it, so a test that reads it must
// first set it to 0.
std::atomic<int> gAppels{0};

// Accepts equal characters, and the word's "x" for the table's "ks" at a cost of 3.
bool RecuperationKs(nbk::RecuperationFormeParams const &p)
{
    ++gAppels;
    *p.nbReponses = 0;
    // Must come before the read of entree below, because the walk can ask for a position at the
    // end of the word. With the answer count already at 0, this is a plain refusal.
    if (p.index >= p.longueur)
        return false;
    char16_t const x = p.entree[p.index];
    if (x == p.car)
        return nbk::RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 0, 1, nullptr, 0);
    // The x stands for two table characters but only k is being matched now, so s is handed on as
    // text still to be matched before the word goes on. The test on enRemplacement keeps this rule
    // from applying again while such text is being read.
    if (!p.enRemplacement && x == u'x' && p.car == u'k') {
        char16_t const s = u's';
        return nbk::RecuperationFormeAjoute(p, p.reponses, p.nbReponses, 3, 1, &s, 1);
    }
    return false;
}

} // namespace

TEST(TableChaineRecherche, RecuperationAvecRemplacement)
{
    TableTexte t = Table({u"kse", u"xe"});
    ResultatsTable r = Pour(t, u"xe", {}, 0, RecuperationKs);
    // Indexed by key so that the checks do not depend on which of the two results comes first.
    std::map<std::u16string, Forme> parClef;
    for (Forme const &f : r.formes)
        parClef[f.clef] = f;
    ASSERT_EQ(parClef.size(), 2u);
    EXPECT_EQ(parClef[u"kse"].cout, 3u);
    // Along kse, the x takes k at cost 3 and leaves s pending, s is matched from that pending
    // text, then e is matched from the word. Three table characters are covered, but only the 2
    // units of "xe" are consumed.
    EXPECT_EQ(parClef[u"kse"].consommee, 2u);
    EXPECT_EQ(parClef[u"xe"].cout, 0u);
}

TEST(TableChaineRecherche, MotDePlusDeCentUnites)
{
    std::u16string const cent(100, u'a');
    std::u16string const mot(150, u'a');
    TableTexte t = Table({cent, mot});
    // Without bit 10 the caller's callback is left aside for such a word.
    gAppels = 0;
    // Only the key of 150 units is expected: the one of 100 lies on the same path, but without
    // kRecherchePartout a key met on the way is not reported.
    EXPECT_EQ(Pour(t, mot, {}, 0, RecuperationKs).formes.size(), 1u);
    EXPECT_EQ(gAppels.load(), 0);
    // With bit 10 the word is cut to 100 units.
    ResultatsTable r = Pour(t, mot, Drapeaux(TableChaineNoyau::kRechercheDebutDeTexte), 0, RecuperationKs);
    EXPECT_GT(gAppels.load(), 0);
    ASSERT_EQ(r.formes.size(), 1u);
    // After the cut the word ends exactly where the key of 100 units does; the longer key can no
    // longer be reached.
    EXPECT_EQ(r.formes[0].clef, cent);
}

TEST(TableChaineRecherche, ClefsPlusLonguesQueLeCheminSontPassees)
{
    // At 3000 units, this key is longer than the path a search keeps. The short key ab branches
    // off after the first a, so finding it shows that the walk passes over the long branch and
    // carries on with the rest.
    std::u16string const longue(3000, u'a');
    TableTexte t = Table({longue, u"ab", longue + u"b"});
    EXPECT_EQ(Commencant(t, u"a").ClefsTriees(), Clefs{u"ab"});
    EXPECT_TRUE(Pour(t, longue).formes.empty());
    EXPECT_EQ(Joker(t, u"a*").ClefsTriees(), Clefs{u"ab"});
    EXPECT_TRUE(Anagrammes(t, u"ba").ClefsTriees() == Clefs{u"ab"});
}

// ---- FormesCommencant ----

TEST(TableChaineRecherche, FormesCommencant)
{
    TableTexte t = Table({u"chat", u"chien", u"cheval", u"chaton", u"dé"});
    EXPECT_EQ(Commencant(t, u"ch").ClefsTriees(), (Clefs{u"chat", u"chaton", u"cheval", u"chien"}));
    // A prefix that is itself a key is handed over once.
    EXPECT_EQ(Commencant(t, u"chat").ClefsTriees(), (Clefs{u"chat", u"chaton"}));
    EXPECT_EQ(Commencant(t, u"che").ClefsTriees(), (Clefs{u"cheval"}));
    // The empty prefix begins each of the five keys.
    EXPECT_EQ(Commencant(t, u"").formes.size(), 5u);
    EXPECT_TRUE(Commencant(t, u"cx").formes.empty());
    EXPECT_EQ(Commencant(t, u"DE", Drapeaux(nbk::ChaineN::kMalgrayAccent | nbk::ChaineN::kMalgrayCasse)).Clefs(),
              Clefs{u"dé"});
    for (Forme const &f : Commencant(t, u"ch").formes) {
        // For a prefix search the consumed length is that of the prefix, here 2, however long the
        // key is.
        EXPECT_EQ(f.consommee, 2u);
        EXPECT_EQ(f.cout, 0u);
    }
}

TEST(TableChaineRecherche, MaximumArreteChaqueRecherche)
{
    TableTexte t = Table({u"chat", u"chien", u"cheval", u"chaton", u"chute"});
    // Five keys begin with ch, so a count of 2 comes from the limit. Which two are returned is
    // left open.
    EXPECT_EQ(Commencant(t, u"ch", {}, 2).formes.size(), 2u);
    EXPECT_EQ(Pour(t, u"chat", Drapeaux(TableChaineNoyau::kRecherchePartout), 1).formes.size(), 1u);
    // Two optional letters let "tahc" reach both chat, using neither, and chaton, using o and n;
    // the limit keeps one.
    EXPECT_EQ(Anagrammes(t, u"tahc", AvecCompteurs(0, 0, 2, 0, 0), 1).formes.size(), 1u);
    EXPECT_EQ(Joker(t, u"ch*", 0, 3).formes.size(), 3u);
}

namespace {

// Takes 2 ms to hand each key over.
class TableLente : public TableTexte {
public:
    void AjouteForme(char16_t const *cars, uint64_t nbCars, uint16_t cout, uint16_t consommee, Noeud const *noeud,
                     void *donnees) const override
    {
        // The wait comes before the key is recorded, so the time spent grows with the number of
        // keys handed over.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        TableTexte::AjouteForme(cars, nbCars, cout, consommee, noeud, donnees);
    }
};

// With another value of parametre each character is refused, so a key can be found only if the
// options' value really reaches the callback.
bool SeulementAvecLeParametre7(nbk::RecuperationFormeParams const &p)
{
    return p.parametre == 7 && nbk::RecuperationFormeTelQuelAccepte(p);
}

} // namespace

TEST(TableChaineRecherche, CompletionChronometreeSArreteApres70ms)
{
    // The loops add ten times ten keys, paa to pjj. At 2 ms or more each, a full answer takes at
    // least 200 ms, well beyond the limit of 70 ms.
    TableLente t;
    for (char16_t a = u'a'; a < u'a' + 10; ++a)
        for (char16_t b = u'a'; b < u'a' + 10; ++b)
            t.Ajoute(std::u16string{u'p', a, b});
    ResultatsTable r;
    t.FormesCommencant(N(u"p"), Drapeaux(TableChaineNoyau::kRechercheChronometree), 0, &r);
    // The bounds are wide on purpose, as the exact count depends on the machine: something was
    // delivered, but not everything.
    EXPECT_GE(r.formes.size(), 1u);
    EXPECT_LT(r.formes.size(), 100u);
    // The same slow table without the flag delivers all 100 keys, so it is the flag that cuts the
    // search short and not the delay.
    ResultatsTable entier;
    t.FormesCommencant(N(u"p"), {}, 0, &entier);
    EXPECT_EQ(entier.formes.size(), 100u);
}

TEST(TableChaineRecherche, ParametreDonneALaRecuperation)
{
    TableTexte t = Table({u"chat"});
    Options o;
    EXPECT_TRUE(Pour(t, u"chat", o, 0, SeulementAvecLeParametre7).formes.empty());
    o.parametre = 7;
    EXPECT_EQ(Pour(t, u"chat", o, 0, SeulementAvecLeParametre7).Clefs(), Clefs{u"chat"});
}

TEST(TableChaineRecherche, RecherchesSimultanees)
{
    // A search writes nothing in the table: searches on one table from
    // several threads each get their whole answer.
    Clefs clefs;
    for (char16_t a = u'a'; a <= u'j'; ++a)
        for (char16_t b = u'a'; b <= u'j'; ++b)
            clefs.push_back(std::u16string{u'p', a, b});
    TableTexte t = Table(clefs);
    // The threads only count their full answers, and the single check is made after they have
    // ended.
    std::atomic<int> complets{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < 3; ++f)
        fils.emplace_back([&]() {
            for (int i = 0; i < 10; ++i) {
                // Each round has its own results; the table is the one object the searches share.
                ResultatsTable r;
                t.FormesCommencant(N(u"p"), {}, 0, &r);
                t.FormesPourJoker(N(u"p*"), 0, 0, &r);
                t.FormesPour(N(u"pbc"), AvecCompteurs(1, 0, 0, 0, 0), 0, &r);
                // The three searches add to the same list: 100 keys from the prefix, 100 from the
                // pattern and 1 from "pbc". The skip allowed for "pbc" adds none, because dropping
                // a letter leaves two and the keys have three.
                if (r.formes.size() == 2 * clefs.size() + 1)
                    ++complets;
            }
        });
    // The threads hold references to locals of this test, so they must end before those go out of
    // scope; destroying a std::thread that is still joinable would also end the program.
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(complets.load(), 30);
}

// ---- Anagrams ----

struct CasAnagramme {
    // Unlike CasPour it carries no keys, as one table serves all the cases.
    char const *nom;
    std::u16string mot;
    Options options;
    Clefs attendues;
};

TEST(TableChaineRecherche, FormesPourAnagrammes)
{
    TableTexte t = Table({u"chien", u"niche", u"chine", u"chat", u"coeur", u"porte-clé", u"ane"});
    // Each letter of the word must be used unless a counter lets it be skipped: "chiens" finds
    // nothing because of its s, and finds three keys once one skip is allowed. "hact" already has
    // the letters of chat, so its optional letter stays unused. "ahc" lacks only the t of chat,
    // which a consonant supplies and a vowel cannot.
    CasAnagramme const cas[] = {
        {"lettres_melangees", u"ihcne", {}, {u"chien", u"chine", u"niche"}},
        {"lettre_en_trop_sans_compteur", u"chiens", {}, {}},
        {"sauter_une_lettre", u"chiens", AvecCompteurs(1, 0, 0, 0, 0), {u"chien", u"chine", u"niche"}},
        {"lettre_a_ajouter", u"chin", AvecCompteurs(0, 1, 0, 0, 0), {u"chien", u"chine", u"niche"}},
        {"lettre_qui_peut_etre_ajoutee", u"hact", AvecCompteurs(0, 0, 1, 0, 0), {u"chat"}},
        {"consonne_a_ajouter", u"ahc", AvecCompteurs(0, 0, 0, 1, 0), {u"chat"}},
        {"voyelle_a_ajouter", u"nchi", AvecCompteurs(0, 0, 0, 0, 1), {u"chien", u"chine", u"niche"}},
        {"voyelle_refuse_une_consonne", u"ahc", AvecCompteurs(0, 0, 0, 0, 1), {}},
        {"ligature_du_mot", u"rœuc", Drapeaux(nbk::ChaineN::kMalgrayLigature), {u"coeur"}},
        {"non_lettres_ignorees", u"clé-porte", Drapeaux(TableChaineNoyau::kRechercheIgnoreNonLettres), {u"porte-clé"}},
        {"accents", u"âne", Drapeaux(nbk::ChaineN::kMalgrayAccent), {u"ane"}},
    };
    for (CasAnagramme const &c : cas) {
        SCOPED_TRACE(c.nom);
        ResultatsTable r = Anagrammes(t, c.mot, c.options);
        EXPECT_EQ(Utf8(r.ClefsTriees()), Utf8(c.attendues));
        // Each key once, however many orders of the letters reach it.
        std::vector<std::u16string> v = r.ClefsTriees();
        // std::unique only sees neighbours, so this relies on the list being sorted.
        EXPECT_EQ(std::unique(v.begin(), v.end()), v.end());
    }
}

TEST(TableChaineRecherche, AnagrammeDePlusDeCinquanteLettres)
{
    // Fifty letters is the longest word accepted. The key of 51 is not an answer to it either,
    // since no letter may be added.
    std::u16string const cinquante(50, u'a');
    TableTexte t = Table({cinquante, cinquante + u"a"});
    EXPECT_EQ(Anagrammes(t, cinquante).Clefs(), Clefs{cinquante});
    ResultatsTable r;
    // With 51 letters the search returns false even though that very key is in the table.
    EXPECT_FALSE(t.FormesPourAnagrammes(N(cinquante + u"a"), {}, 0, &r));
    EXPECT_TRUE(r.formes.empty());
}

// ---- Wildcards ----

struct CasJoker {
    char const *nom;
    std::u16string motif;
    uint64_t drapeaux;
    Clefs attendues;
};

TEST(TableChaineRecherche, FormesPourJoker)
{
    // This unit acts in a pattern as a boundary mark. It holds at the end of pomme, also with a
    // star after it that matches nothing, but it does not lead on to "de" across the space of
    // "pomme de terre".
    std::u16string const frontiere(1, char16_t(0xCCCC));
    TableTexte t = Table({u"chat", u"court", u"chut", u"chaton", u"cœur", u"pomme de terre", u"pomme", u"c-t"});
    // A star takes a run of letters, "our" in court for "c*t", and passes over the hyphen of c-t
    // only when non-letters are ignored. "&" takes one vowel, "#" one consonant, "?" one
    // character, and "_" matches the hyphen.
    CasJoker const cas[] = {
        {"etoile", u"c*t", 0, {u"chat", u"chut", u"court"}},
        {"etoiles_doubles", u"c**t", 0, {u"chat", u"chut", u"court"}},
        {"etoile_seule_lettres", u"c*", 0, {u"chat", u"chaton", u"chut", u"court", u"cœur"}},
        {"etoile_non_lettres_ignorees", u"c*t", TableChaineNoyau::kRechercheIgnoreNonLettres,
         {u"c-t", u"chat", u"chut", u"court"}},
        {"voyelle", u"ch&t", 0, {u"chat", u"chut"}},
        {"voyelle_refuse_consonne", u"cour&", 0, {}},
        {"consonne", u"cour#", 0, {u"court"}},
        {"un_caractere", u"ch?t", 0, {u"chat", u"chut"}},
        {"souligne", u"c_t", 0, {u"c-t"}},
        {"frontiere_en_fin_de_clef", u"pomme" + frontiere, 0, {u"pomme"}},
        {"frontiere_dans_la_clef", u"pomme" + frontiere + u"*", 0, {u"pomme"}},
        {"frontiere_espace", u"pomme" + frontiere + u"de*", 0, {}},
        {"ligature_de_la_table", u"coeur", nbk::ChaineN::kMalgrayLigature, {u"cœur"}},
        {"ligature_du_motif", u"cœur", nbk::ChaineN::kMalgrayLigature, {u"cœur"}},
        {"ligature_sans_option", u"coeur", 0, {}},
        {"casse", u"CHAT", nbk::ChaineN::kMalgrayCasse, {u"chat"}},
    };
    for (CasJoker const &c : cas) {
        SCOPED_TRACE(c.nom);
        ResultatsTable r = Joker(t, c.motif, c.drapeaux);
        std::vector<std::u16string> v = r.ClefsTriees();
        // Repeats are removed before comparing, so this checks which keys are found and not how
        // often each is handed over, unlike the anagram test.
        v.erase(std::unique(v.begin(), v.end()), v.end());
        EXPECT_EQ(Utf8(v), Utf8(c.attendues));
    }
}

// ---- Scored transformations ----

namespace {

// For every position: the identity of the character (score 0), and the
// rules whose text starts there.
class Transformations : public ProbabiliteTransformation {
public:
    // Replaces source, where it starts at the current position, by remplacement and adds score to
    // the result. Scores are zero or negative here, so a lower one is worse; an empty remplacement
    // deletes the source.
    struct Regle {
        std::u16string source;
        std::u16string remplacement;
        double score;
    };
    explicit Transformations(std::vector<Regle> r) : regles(std::move(r)) {}

    // Builds the list for a text and position on the first request and hands out a pointer to the
    // stored list from then on. The method is const, which is why the cache and the call counter
    // are mutable.
    void DonneTransformations(char16_t const *mot, uint64_t position, uint64_t longueur,
                              ListeTR const *&liste) const override
    {
        // Counts requests answered from the cache too.
        ++appels;
        std::u16string const texte(mot, longueur);
        // The pointer given to the caller stays valid as further positions are added, because
        // std::map does not move its elements on insertion.
        auto &l = cache[{texte, position}];
        // At the end of the word the list stays empty. The test also keeps substr and compare
        // below within range.
        if (l.EstVide() && position < longueur) {
            std::vector<TR> trs;
            trs.emplace_back(1, N(texte.substr(position, 1)), 0.0);
            // A source that runs past the end of the text is compared with the shorter remainder
            // and so does not match. Its length is stored in one byte, so a rule's source must
            // stay below 256 units.
            for (Regle const &r : regles)
                if (texte.compare(position, r.source.size(), r.source) == 0)
                    trs.emplace_back(uint8_t(r.source.size()), N(r.remplacement), r.score);
            // Rules that compare equal keep the order in which they were given, so the result is
            // the same from run to run.
            std::stable_sort(trs.begin(), trs.end());
            for (TR const &tr : trs)
                l.Ajoute(tr);
        }
        // When there is nothing to offer, the caller's pointer is left as it was.
        if (!l.EstVide())
            liste = &l;
    }

    mutable int appels = 0;

private:
    std::vector<Regle> regles;
    mutable std::map<std::pair<std::u16string, uint64_t>, ListeTR> cache;
};

// Works like Pour, but checks the returned bool against probabilistes, where the scored results
// go, rather than formes.
ResultatsTable Probabilistes(TableTexte const &t, std::u16string const &mot, ProbabiliteTransformation const &p,
                             uint64_t maximum, uint64_t maxErreurs, uint64_t drapeaux = 0)
{
    ResultatsTable r;
    bool const trouve = t.FormesProbabilistes(N(mot), Drapeaux(drapeaux), maximum, maxErreurs, &r, p);
    EXPECT_EQ(trouve, !r.probabilistes.empty());
    return r;
}

} // namespace

TEST(TableChaineRecherche, FormesProbabilistes)
{
    TableTexte t = Table({u"chat", u"chaat", u"cheval", u"cat"});
    // From "chat", doubling the a gives chaat at -1 and dropping the h gives cat at -2. The rule
    // on "ev" never applies, as the word does not contain it, so cheval stays out.
    Transformations p({{u"a", u"aa", -1.0}, {u"h", u"", -2.0}, {u"ev", u"", -0.5}});
    ResultatsTable r = Probabilistes(t, u"chat", p, 10, 3);
    ASSERT_EQ(r.probabilistes.size(), 3u);
    // The results run from the worst score to the best, so the untouched word comes last.
    EXPECT_EQ(Utf8(r.probabilistes[0].clef), "cat");
    EXPECT_EQ(r.probabilistes[0].score, -2.0);
    EXPECT_EQ(Utf8(r.probabilistes[1].clef), "chaat");
    EXPECT_EQ(r.probabilistes[1].score, -1.0);
    ASSERT_EQ(r.probabilistes[1].transformations.size(), 1u);
    // Position 2 is that of the a in "chat", counted from 0, and texteRemplace is the text taken
    // out, "a", not the "aa" put in.
    EXPECT_EQ(r.probabilistes[1].transformations[0].position, 2u);
    EXPECT_EQ(Utf8(std::u16string(r.probabilistes[1].transformations[0].texteRemplace.Prete())), "a");
    EXPECT_EQ(Utf8(r.probabilistes[2].clef), "chat");
    EXPECT_EQ(r.probabilistes[2].score, 0.0);
    // Keeping a character as it is does not count as a transformation, so the exact word has none.
    EXPECT_TRUE(r.probabilistes[2].transformations.empty());

    // With no error allowed only the word itself.
    r = Probabilistes(t, u"chat", p, 10, 0);
    ASSERT_EQ(r.probabilistes.size(), 1u);
    EXPECT_EQ(Utf8(r.probabilistes[0].clef), "chat");
    // The maximum keeps the best.
    r = Probabilistes(t, u"chat", p, 1, 3);
    ASSERT_EQ(r.probabilistes.size(), 1u);
    EXPECT_EQ(Utf8(r.probabilistes[0].clef), "chat");
}

TEST(TableChaineRecherche, ProbabilistesDefaitLesLigaturesDuMot)
{
    TableTexte t = Table({u"coeur"});
    Transformations p({});
    // With no rules, each unit of the word can only stand for itself, and a single œ does not
    // match the two letters o and e.
    EXPECT_TRUE(Probabilistes(t, u"cœur", p, 10, 3).probabilistes.empty());
    ResultatsTable r = Probabilistes(t, u"cœur", p, 10, 3, nbk::ChaineN::kMalgrayLigature);
    ASSERT_EQ(r.probabilistes.size(), 1u);
    EXPECT_EQ(Utf8(r.probabilistes[0].clef), "coeur");
}

TEST(TableChaineRecherche, ProbabilistesPlafonneLeNombreDErreurs)
{
    // Eleven and twelve errors: a maximum above ten counts as ten.
    TableTexte t = Table({std::u16string(10, u'b'), std::u16string(11, u'b')});
    // Each a costs one error and the length never changes, so a word of n letters can only reach
    // the key of n letters, with n errors.
    Transformations p({{u"a", u"b", -1.0}});
    for (uint64_t maximum : {10u, 11u, 50u, 1000u}) {
        SCOPED_TRACE(maximum);
        ResultatsTable r = Probabilistes(t, std::u16string(11, u'a'), p, 10, maximum);
        // Eleven errors are refused even when the caller allows 50 or 1000.
        EXPECT_TRUE(r.probabilistes.empty());
        r = Probabilistes(t, std::u16string(10, u'a'), p, 10, maximum);
        ASSERT_EQ(r.probabilistes.size(), 1u);
        // Each of the ten replaced letters is recorded separately, so the number of
        // transformations equals the number of errors.
        EXPECT_EQ(r.probabilistes[0].transformations.size(), 10u);
    }
}

TEST(TableChaineRecherche, ProbabilistesEllagueCeQuiNePeutBattreLeSeuil)
{
    TableTexte t = Table({u"abc", u"xbc"});
    Transformations p({{u"a", u"x", -5.0}});
    ResultatsTable r;
    // A held result scoring -1 leaves no room for a branch costing -5.
    r.probabilistes.push_back({u"autre", -1.0, {}});
    // The list passed in is also input: with a maximum of 1, the held result fills the only place
    // and its score is the one to beat. The exact abc scores 0 and takes that place, while xbc
    // could score only -5.
    t.FormesProbabilistes(N(u"abc"), {}, 1, 3, &r, p);
    ASSERT_EQ(r.probabilistes.size(), 1u);
    EXPECT_EQ(Utf8(r.probabilistes[0].clef), "abc");
    ResultatsTable r2;
    r2.probabilistes.push_back({u"autre", -1.0, {}});
    int const avant = p.appels;
    t.FormesProbabilistes(N(u"xbc"), {}, 1, 3, &r2, p);
    EXPECT_EQ(Utf8(r2.probabilistes[0].clef), "xbc");
    // The count grew, so the second search did ask for transformations although its list was
    // already full.
    EXPECT_GT(p.appels, avant);
}
