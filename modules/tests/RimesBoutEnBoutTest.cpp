// The rhymes of the real modules on their staged data: a word's rhyming words
// come grouped by what they share with it (saison and raison with maison,
// flight and sight with light, each in its kind), with their transcriptions,
// syllables and audio names, through the filter and the sort asked; the
// quasi-rhymes come when asked; and eight threads ask rhymes and
// pronunciations at once.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace boutenbout {
namespace {

class RimesBoutEnBout : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        interface.reset(InterfaceRovavoImpl::CreeInstance(*Moteur::contexte));
        ASSERT_NE(interface, nullptr);
    }

    // The first dictionary word spelt so.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue)
    {
        rdico::InterfaceRechercheDico::TableOptions options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        Moteur::contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
        for (auto const &f : trouvees)
            if (f && f->DonneChaine() == nbk::ChaineN(texte) && f->Langue() == langue)
                return std::unique_ptr<InterfaceRovavo_MotResultat>(
                    interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        return nullptr;
    }

    std::unique_ptr<StructureRimes> Rimes(char16_t const *texte, eLangue langue, OptionsFiltreRimes const &filtre,
                                          bool quasi = false, OptionsTriRimes const &tri = OptionsTriRimes())
    {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue);
        EXPECT_NE(mot, nullptr);
        if (!mot)
            return nullptr;
        return std::unique_ptr<StructureRimes>(interface->DonneStructureRimes(mot.get(), tri, filtre, UniChaine(), quasi));
    }

    // Each group's words by its kind and sound in the international alphabet.
    static std::map<std::pair<int, std::u16string>, std::set<std::u16string>> Groupes(StructureRimes const &s)
    {
        std::map<std::pair<int, std::u16string>, std::set<std::u16string>> sortie;
        for (GroupeRimes const *g : s.PreteGroupesRimes()) {
            auto const *impl = dynamic_cast<GroupeRimesImpl const *>(g);
            EXPECT_NE(impl, nullptr);
            if (!impl)
                continue;
            auto &mots = sortie[{static_cast<int>(impl->DonneTypeRimes()), g->DonneChaineRimeAPI().Texte()}];
            for (MotRime const *m : g->PreteMotsRimes())
                mots.insert(m->DonneChaineMot().Texte());
        }
        return sortie;
    }

    std::unique_ptr<InterfaceRovavoImpl> interface;
};

std::string Texte(std::u16string const &t)
{
    return to_string(UniChaine(std::u16string_view(t)));
}

TEST_F(RimesBoutEnBout, RhymingWordsComeGroupedByWhatTheyShare)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        int type;
        std::u16string son; // in the international alphabet
        std::vector<std::u16string> attendus;
    } const cas[] = {
        // French: rich rhymes share the consonant and vowel before the nucleus.
        {u"maison", eLangue::Francais, 0, u"ɛzɔ̃", {u"saison", u"raison", u"comparaison"}},
        {u"maison", eLangue::Francais, 3, u"ɔ̃", {u"bon", u"façon", u"pont"}},
        // The groups keep their most frequent words, and the frequencies come
        // from the installed manual pages: only words frequent in any such
        // corpus are named here ("air" left the group once one more French
        // manual was installed).
        {u"vert", eLangue::Francais, 1, u"ɛʁ", {u"fer", u"clair", u"faire"}},
        {u"vert", eLangue::Francais, 0, u"vɛʁ", {u"hiver", u"ouvert", u"univers"}},
        // English: the rhyme proper (nucleus and coda), and richer rhymes that
        // share the onset too.
        {u"light", eLangue::Anglais, 1, u"aɪt", {u"night", u"right", u"white"}},
        {u"light", eLangue::Anglais, 0, u"laɪt", {u"flight", u"delight"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Texte(c.mot) + " " + Texte(c.son));
        std::unique_ptr<StructureRimes> const s = Rimes(c.mot, c.langue, OptionsFiltreRimes(c.langue));
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->ContientQuasiRimes());
        auto const groupes = Groupes(*s);
        auto const it = groupes.find({c.type, c.son});
        ASSERT_NE(it, groupes.end());
        for (std::u16string const &a : c.attendus)
            EXPECT_EQ(it->second.count(a), 1u) << Texte(a);
        for (auto const &[cle, mots] : groupes)
            EXPECT_EQ(mots.count(c.mot), 0u) << "the headword rhymes with itself";
    }
}

TEST_F(RimesBoutEnBout, WordsCarryTheirTranscriptionsAndPassTheFilter)
{
    OptionsFiltreRimes const filtre(eLangue::Francais);
    std::unique_ptr<StructureRimes> const s = Rimes(u"maison", eLangue::Francais, filtre);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DonneFichierAudioMotVedette().Texte().rfind(u"fr/", 0), 0u);
    std::set<std::u16string> vus;
    uint32_t precedent = 0;
    for (GroupeRimes const *g : s->PreteGroupesRimes()) {
        auto const *impl = dynamic_cast<GroupeRimesImpl const *>(g);
        ASSERT_NE(impl, nullptr);
        // The richest groups first.
        if (g != s->PreteGroupesRimes().front()) {
            EXPECT_LE(impl->DonneNbPhonemesCommuns(), precedent);
        }
        precedent = impl->DonneNbPhonemesCommuns();
        EXPECT_FALSE(g->DonneChaineRimeAPI().EstVide());
        int32_t frequence = 1000;
        for (MotRime const *m : g->PreteMotsRimes()) {
            std::u16string const mot(m->DonneChaineMot().Texte());
            EXPECT_TRUE(vus.insert(mot).second) << Texte(mot) << " in two groups";
            EXPECT_TRUE(m->EstValideSelonFiltres(*Moteur::contexte, filtre)) << Texte(mot);
            // The default sort: the most frequent first.
            EXPECT_LE(m->DonneFrequence(), frequence);
            frequence = m->DonneFrequence();
            ASSERT_GT(m->DonneListeTranscriptionPhon().Taille(), 0u);
            auto const t = m->DonneTranscriptionPhon(0);
            EXPECT_FALSE(t->DonnePhonetiqueAPI().EstVide());
            EXPECT_GT(t->DonneNbSyllabes(), 0u);
            EXPECT_EQ(t->DonneFichierAudio().Texte().rfind(u"fr/", 0), 0u) << Texte(mot);
            // The sort form is the house transcription reversed.
            std::u16string maison(t->DonnePhonetiqueMaison().Texte());
            std::u16string const tri(t->DonnePhonetiquePourTri().Texte());
            EXPECT_EQ(std::u16string(maison.rbegin(), maison.rend()), tri);
        }
    }
    EXPECT_GT(vus.size(), 100u);

    // "saison" is a noun of two syllables with the plural as its ending.
    for (GroupeRimes const *g : s->PreteGroupesRimes())
        for (MotRime const *m : g->PreteMotsRimes())
            if (m->DonneChaineMot() == UniChaine(std::u16string_view(u"saison"))) {
                EXPECT_EQ(m->DonneNbSyllabes(0), 2u);
                EXPECT_EQ(m->DonneCategPourFiltre(), UniChaine(std::u16string_view(u"Noms")));
                EXPECT_TRUE(m->EstFinaleMemeGenre());
                EXPECT_FALSE(m->EstFinaleFeminine());
            }

    // A lower frequency threshold gives more words; feminine endings only
    // keep words ending with a mute e.
    OptionsFiltreRimes tous(eLangue::Francais);
    tous.frequenceMinimale = 0;
    std::unique_ptr<StructureRimes> const plus = Rimes(u"porte", eLangue::Francais, tous);
    ASSERT_NE(plus, nullptr);
    OptionsFiltreRimes feminines(eLangue::Francais);
    feminines.genre = OptionsFiltreRimes::eGenreRime(2);
    std::unique_ptr<StructureRimes> const f = Rimes(u"porte", eLangue::Francais, feminines);
    ASSERT_NE(f, nullptr);
    std::size_t nbTous = 0, nbFeminins = 0;
    for (GroupeRimes const *g : plus->PreteGroupesRimes())
        nbTous += g->PreteMotsRimes().size();
    for (GroupeRimes const *g : f->PreteGroupesRimes())
        for (MotRime const *m : g->PreteMotsRimes()) {
            ++nbFeminins;
            EXPECT_TRUE(m->EstFinaleFeminine()) << Texte(m->DonneChaineMot().Texte());
        }
    EXPECT_GT(nbFeminins, 0u);
    EXPECT_GT(nbTous, nbFeminins);
}

TEST_F(RimesBoutEnBout, QuasiRhymesComeWhenAsked)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
    } const cas[] = {{u"maison", eLangue::Francais}, {u"light", eLangue::Anglais}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(Texte(c.mot));
        std::unique_ptr<StructureRimes> const s = Rimes(c.mot, c.langue, OptionsFiltreRimes(c.langue), true);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->ContientQuasiRimes());
        std::set<int> types;
        for (GroupeRimes const *g : s->PreteGroupesRimes()) {
            auto const *impl = dynamic_cast<GroupeRimesImpl const *>(g);
            types.insert(impl->DonneTypeRimes());
            if (g->EstGroupeQuasiRimes()) {
                EXPECT_FALSE(g->DonneTitreGroupe().EstVide());
                // The differing sounds are marked for the display.
                if (impl->DonneNbPhonemesDifferents() > 0) {
                    EXPECT_NE(g->DonneChaineRimeMaison().Texte().find(u"<diff>"), std::u16string::npos);
                }
            }
        }
        // Similar consonants, assonance and contrassonance at least.
        for (int t : {6, 8, 9})
            EXPECT_EQ(types.count(t), 1u) << t;
    }
    // light: "side" has a similar consonant, "sky" the same vowel.
    auto const groupes = Groupes(*Rimes(u"light", eLangue::Anglais, OptionsFiltreRimes(eLangue::Anglais), true));
    std::set<std::u16string> similaires, assonances;
    for (auto const &[cle, mots] : groupes) {
        if (cle.first == 6)
            similaires.insert(mots.begin(), mots.end());
        if (cle.first == 8)
            assonances.insert(mots.begin(), mots.end());
    }
    EXPECT_EQ(similaires.count(u"side"), 1u);
    EXPECT_EQ(assonances.count(u"sky"), 1u);
}

TEST_F(RimesBoutEnBout, NoRhymesWithoutAWordOrATranscription)
{
    OptionsFiltreRimes const filtre(eLangue::Francais);
    EXPECT_EQ(interface->DonneStructureRimes(nullptr, OptionsTriRimes(), filtre, UniChaine(), false), nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"maison", eLangue::Francais);
    ASSERT_NE(mot, nullptr);
    // A transcription without a vowel rhymes with nothing; a given one is used.
    EXPECT_EQ(interface->DonneStructureRimes(mot.get(), OptionsTriRimes(), filtre, UniChaine(std::u16string_view(u"pst")),
                                             false),
              nullptr);
    std::unique_ptr<StructureRimes> const autre(interface->DonneStructureRimes(
        mot.get(), OptionsTriRimes(), filtre, UniChaine(std::u16string_view(u"mè_zâ")), false));
    ASSERT_NE(autre, nullptr);
    EXPECT_EQ(autre->PreteGroupesRimes().empty(), false);
    auto const *premier = dynamic_cast<GroupeRimesImpl const *>(autre->PreteGroupesRimes().front());
    EXPECT_EQ(std::u16string(premier->DonneChaineRimeSansDiff().Texte()).back(), u'â');
}

// The words a look-up shows are read once per lexicon and kept: eight threads
// first ask words no look-up has shown yet, so that they fill that memory at
// once, and then words whose rhymes were asked before; each gets what one
// thread alone gets.
// Every field a rhyme shows of its words, group by group, in order.
std::vector<std::string> Champs(StructureRimes const &s)
{
    std::vector<std::string> sortie;
    sortie.push_back("audio " + to_string(s.DonneFichierAudioMotVedette()));
    for (GroupeRimes const *g : s.PreteGroupesRimes()) {
        sortie.push_back("group " + to_string(g->DonneTitreGroupe()) + " " + to_string(g->DonneChaineRimeAPI()) + " "
                         + to_string(g->DonneChaineRimeMaison()));
        for (MotRime const *m : g->PreteMotsRimes()) {
            std::string mot = to_string(m->DonneChaineMot()) + " " + std::to_string(m->DonneFrequence()) + " "
                            + std::to_string(m->DonneCaracteristiques()) + " " + to_string(m->DonneChaineCateg()) + " "
                            + to_string(m->DonneCategPourFiltre());
            for (auto const &t : m->DonneListeTranscriptionPhon())
                mot += " [" + to_string(t->DonnePhonetiqueAPI()) + " " + to_string(t->DonnePhonetiqueMaison()) + " "
                     + to_string(t->DonnePhonetiquePourTri()) + " " + to_string(t->DonneFichierAudio()) + " "
                     + std::to_string(t->DonneNbSyllabes()) + "]";
            sortie.push_back(mot);
        }
    }
    return sortie;
}

// Without its stress and syllable marks.
std::u16string SansMarques(std::u16string t)
{
    std::erase_if(t, [](char16_t c) { return c == u'ˈ' || c == u'ˌ' || c == u'.' || c == u'-'; });
    return t;
}

// What a look-up made of a word's transcriptions is kept for the next ones.
// Words met again, in the same headword's rhymes or through another of their
// forms in another headword's (the verbs of chanter, then of chantais; meadow
// and widow, then meadows and widows), show the transcription of the form
// they show, in the user's region's folder, and the headword asked again
// shows exactly what it showed first.
TEST_F(RimesBoutEnBout, WordsShowTheirFormsTranscriptionsWhenMetAgain)
{
    struct Cas {
        char16_t const *premier;
        char16_t const *second;
        eLangue langue;
        char16_t const *dossier;
    };
    Cas const cas[] = {{u"chanter", u"chantais", eLangue::Francais, u"fr/"},
                       {u"shadow", u"windows", eLangue::Anglais, u"us/"}};
    for (Cas const &c : cas) {
        std::string const nom = Texte(c.premier);
        std::unique_ptr<StructureRimes> const premiere = Rimes(c.premier, c.langue, OptionsFiltreRimes(c.langue));
        std::unique_ptr<StructureRimes> const autre = Rimes(c.second, c.langue, OptionsFiltreRimes(c.langue));
        std::unique_ptr<StructureRimes> const encore = Rimes(c.premier, c.langue, OptionsFiltreRimes(c.langue));
        ASSERT_TRUE(premiere && autre && encore) << nom;
        std::vector<std::string> const champs = Champs(*premiere);
        EXPECT_GT(champs.size(), 50u) << nom;
        EXPECT_EQ(Champs(*encore), champs) << nom;

        for (StructureRimes const *s : {premiere.get(), autre.get()}) {
            std::size_t mots = 0;
            for (GroupeRimes const *g : s->PreteGroupesRimes()) {
                auto const *impl = dynamic_cast<GroupeRimesImpl const *>(g);
                ASSERT_NE(impl, nullptr);
                int const type = static_cast<int>(impl->DonneTypeRimes());
                std::u16string const rime(g->DonneChaineRimeAPI().Texte());
                for (MotRime const *m : g->PreteMotsRimes()) {
                    ASSERT_GT(m->DonneListeTranscriptionPhon().Taille(), 0u);
                    auto const t = m->DonneTranscriptionPhon(0);
                    EXPECT_EQ(t->DonneFichierAudio().Texte().rfind(c.dossier, 0), 0u) << nom;
                    // A rhyme proper ends with its group's rhyme.
                    if (type == 0 || type == 1 || type == 3) {
                        std::u16string const api = SansMarques(std::u16string(t->DonnePhonetiqueAPI().Texte()));
                        EXPECT_TRUE(api.size() >= rime.size() && api.compare(api.size() - rime.size(), rime.size(), rime) == 0)
                            << Texte(std::u16string(m->DonneChaineMot().Texte())) << " " << Texte(api) << " in "
                            << Texte(rime) << ", rhymes of " << Texte(s == premiere.get() ? c.premier : c.second);
                        ++mots;
                    }
                }
            }
            EXPECT_GT(mots, 50u) << nom;
        }
    }
}

TEST_F(RimesBoutEnBout, EightThreadsAskRhymesAndPronunciations)
{
    struct Demande {
        char16_t const *mot;
        eLangue langue;
    };
    Demande const nouvelles[] = {{u"chanson", eLangue::Francais}, {u"rivière", eLangue::Francais},
                                 {u"night", eLangue::Anglais}, {u"table", eLangue::Anglais}};
    using Reponse = std::map<std::pair<int, std::u16string>, std::set<std::u16string>>;
    auto const reponse = [&](Demande const &d) {
        std::unique_ptr<StructureRimes> const s = Rimes(d.mot, d.langue, OptionsFiltreRimes(d.langue), true);
        return s ? Groupes(*s) : Reponse();
    };
    std::vector<std::vector<Reponse>> parFil(8);
    {
        std::vector<std::thread> fils;
        for (int i = 0; i < 8; ++i)
            fils.emplace_back([&, i] {
                for (std::size_t k = 0; k < std::size(nouvelles); ++k)
                    parFil[static_cast<size_t>(i)].push_back(
                        reponse(nouvelles[(k + static_cast<size_t>(i)) % std::size(nouvelles)]));
            });
        for (std::thread &f : fils)
            f.join();
    }
    for (std::size_t k = 0; k < std::size(nouvelles); ++k) {
        Reponse const seule = reponse(nouvelles[k]);
        EXPECT_FALSE(seule.empty()) << Texte(nouvelles[k].mot);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(parFil[i][(k + std::size(nouvelles) - i % std::size(nouvelles)) % std::size(nouvelles)], seule)
                << Texte(nouvelles[k].mot) << ", thread " << i;
    }

    auto const reference = [&](char16_t const *mot, eLangue langue) {
        return Groupes(*Rimes(mot, langue, OptionsFiltreRimes(langue), true));
    };
    auto const maison = reference(u"maison", eLangue::Francais);
    auto const light = reference(u"light", eLangue::Anglais);
    std::unique_ptr<InterfaceRovavo_MotResultat> const tomato = Mot(u"tomato", eLangue::Anglais);
    ASSERT_NE(tomato, nullptr);
    auto *lexicale = dynamic_cast<InterfaceRovavoImpl *>(interface->DonneInterfaceRovavoPourLangue(eLangue::Anglais));
    ASSERT_NE(lexicale, nullptr);
    std::vector<int> justes(8, 0);
    std::vector<std::thread> fils;
    for (int i = 0; i < 8; ++i) {
        fils.emplace_back([&, i] {
            for (int k = 0; k < 2; ++k) {
                bool const fr = (i + k) % 2 == 0;
                std::unique_ptr<StructureRimes> const s =
                    Rimes(fr ? u"maison" : u"light", fr ? eLangue::Francais : eLangue::Anglais,
                          OptionsFiltreRimes(fr ? eLangue::Francais : eLangue::Anglais), true);
                std::unique_ptr<StructureRimes> const p(lexicale->DonneStructureRimes(
                    tomato.get(), OptionsTriRimes(), OptionsFiltreRimes(eLangue::Anglais), UniChaine(), false));
                justes[static_cast<size_t>(i)] += s && p && Groupes(*s) == (fr ? maison : light) ? 1 : 0;
            }
        });
    }
    for (std::thread &f : fils)
        f.join();
    for (int j : justes)
        EXPECT_EQ(j, 2);
}

// Ticking the quasi-rhymes after the search gives the groups that asking for
// them at once gives, in both languages, and a second tick adds none.
TEST_F(RimesBoutEnBout, QuasiRhymesAddedLaterAreTheOnesAskedAtOnce)
{
    for (auto const &[texte, langue] : {std::pair{u"maison", eLangue::Francais}, std::pair{u"light", eLangue::Anglais},
                                        std::pair{u"chanson", eLangue::Francais}}) {
        SCOPED_TRACE(Texte(texte));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue);
        ASSERT_NE(mot, nullptr);
        OptionsFiltreRimes const filtre(langue);
        OptionsTriRimes const tri;
        std::unique_ptr<StructureRimes> const complete(
            interface->DonneStructureRimes(mot.get(), tri, filtre, UniChaine(), true));
        std::unique_ptr<StructureRimes> const ajoutee(
            interface->DonneStructureRimes(mot.get(), tri, filtre, UniChaine(), false));
        ASSERT_NE(complete, nullptr);
        ASSERT_NE(ajoutee, nullptr);
        ASSERT_FALSE(ajoutee->ContientQuasiRimes());
        std::size_t const avant = ajoutee->PreteGroupesRimes().size();
        interface->AjouteQuasiRimesDansStructure(ajoutee.get(), mot.get(), tri);
        EXPECT_TRUE(ajoutee->ContientQuasiRimes());
        EXPECT_GT(ajoutee->PreteGroupesRimes().size(), avant);
        EXPECT_EQ(Groupes(*ajoutee), Groupes(*complete));
        // The groups come in the order the full search gives them.
        ASSERT_EQ(ajoutee->PreteGroupesRimes().size(), complete->PreteGroupesRimes().size());
        for (std::size_t i = 0; i < complete->PreteGroupesRimes().size(); ++i)
            EXPECT_EQ(ajoutee->PreteGroupesRimes()[i]->DonneChaineRimeAPI(),
                      complete->PreteGroupesRimes()[i]->DonneChaineRimeAPI()) << i;
        std::size_t const apres = ajoutee->PreteGroupesRimes().size();
        interface->AjouteQuasiRimesDansStructure(ajoutee.get(), mot.get(), tri);
        EXPECT_EQ(ajoutee->PreteGroupesRimes().size(), apres);
    }
    // Nothing to add to: no structure, no word.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais);
    interface->AjouteQuasiRimesDansStructure(nullptr, maison.get(), OptionsTriRimes());
    std::unique_ptr<StructureRimes> const s(
        interface->DonneStructureRimes(maison.get(), OptionsTriRimes(), OptionsFiltreRimes(eLangue::Francais), UniChaine(), false));
    ASSERT_NE(s, nullptr);
    std::size_t const n = s->PreteGroupesRimes().size();
    interface->AjouteQuasiRimesDansStructure(s.get(), nullptr, OptionsTriRimes());
    EXPECT_EQ(s->PreteGroupesRimes().size(), n);
    EXPECT_FALSE(s->ContientQuasiRimes());
}

// The count the works list shows and the pronunciations the rhymes offer.
TEST_F(RimesBoutEnBout, CountAndPronunciationsOfAWord)
{
    for (auto const &[texte, langue] : {std::pair{u"maison", eLangue::Francais}, std::pair{u"light", eLangue::Anglais}}) {
        SCOPED_TRACE(Texte(texte));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue);
        ASSERT_NE(mot, nullptr);
        bool restreint = true;
        EXPECT_GT(interface->DonneNbRimes(mot.get(), &restreint), 10);
        EXPECT_FALSE(restreint);
        auto const api = interface->DonneListePhonetiques(mot.get(), true);
        ASSERT_FALSE(api.empty());
        EXPECT_FALSE(api.front().first.EstVide());
        EXPECT_FALSE(api.front().second.EstVide());
        // The key gives back the rhymes of that pronunciation.
        std::unique_ptr<StructureRimes> const s(interface->DonneStructureRimes(
            mot.get(), OptionsTriRimes(), OptionsFiltreRimes(langue), api.front().first, false));
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->PreteGroupesRimes().empty());
    }
    EXPECT_EQ(interface->DonneNbRimes(nullptr, nullptr), 0);
    EXPECT_TRUE(interface->DonneListePhonetiques(nullptr, true).empty());
}

// The works list's count is the number of rhymes proper the search under the
// language's filter shows, whether the imperfect rhymes the count leaves out
// are there or not ("lait" has é/è ones), the same when asked again, and the
// same when other threads ask counts of other words and whole searches at
// once, as the rhymes window's search does beside the works list.
TEST_F(RimesBoutEnBout, TheCountIsTheRhymesProperOfTheSearch)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
    };
    Cas const cas[] = {{u"maison", eLangue::Francais}, {u"lait", eLangue::Francais}, {u"chanson", eLangue::Francais},
                       {u"light", eLangue::Anglais}, {u"night", eLangue::Anglais}};
    auto const attendu = [&](Cas const &c) {
        OptionsFiltreRimes filtre(c.langue);
        filtre.drapeauFin = false;
        std::unique_ptr<StructureRimes> const s = Rimes(c.mot, c.langue, filtre);
        int32_t n = 0;
        if (s)
            for (GroupeRimes const *g : s->PreteGroupesRimes())
                if (!g->EstGroupeQuasiRimes() && !g->EstGroupeRimesImparfaites())
                    n += static_cast<int32_t>(g->PreteMotsRimes().size());
        return n;
    };
    std::vector<int32_t> attendus;
    for (Cas const &c : cas) {
        SCOPED_TRACE(Texte(c.mot));
        attendus.push_back(attendu(c));
        EXPECT_GT(attendus.back(), 0);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(interface->DonneNbRimes(mot.get(), nullptr), attendus.back());
        EXPECT_EQ(interface->DonneNbRimes(mot.get(), nullptr), attendus.back());
    }
    {
        std::unique_ptr<StructureRimes> const lait = Rimes(u"lait", eLangue::Francais, OptionsFiltreRimes(eLangue::Francais));
        ASSERT_NE(lait, nullptr);
        auto const &groupes = lait->PreteGroupesRimes();
        EXPECT_TRUE(std::any_of(groupes.begin(), groupes.end(), [](GroupeRimes const *g) { return g->EstGroupeRimesImparfaites(); }));
    }

    // Fresh interfaces, so that the threads' counts are searched, not remembered.
    interface.reset(InterfaceRovavoImpl::CreeInstance(*Moteur::contexte));
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    for (Cas const &c : cas)
        mots.push_back(Mot(c.mot, c.langue));
    std::vector<std::vector<int32_t>> parFil(4);
    std::vector<std::thread> fils;
    for (std::size_t i = 0; i < parFil.size(); ++i)
        fils.emplace_back([&, i] {
            std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> propres;
            for (auto const &m : mots)
                propres.emplace_back(m->Clone());
            for (int tour = 0; tour < 2; ++tour)
                for (std::size_t k = 0; k < propres.size(); ++k)
                    parFil[i].push_back(interface->DonneNbRimes(propres[(k + i) % propres.size()].get(), nullptr));
        });
    for (int tour = 0; tour < 2; ++tour)
        for (Cas const &c : cas)
            EXPECT_NE(Rimes(c.mot, c.langue, OptionsFiltreRimes(c.langue), tour == 1), nullptr);
    for (std::thread &f : fils)
        f.join();
    for (std::size_t i = 0; i < parFil.size(); ++i)
        for (std::size_t j = 0; j < parFil[i].size(); ++j)
            EXPECT_EQ(parFil[i][j], attendus[(j % mots.size() + i) % mots.size()]) << "thread " << i << ", ask " << j;
}

} // namespace
} // namespace boutenbout
