/*
 * Drives the word accumulator with small sentences from a fake text and lexicon, and checks what
 * it announces through its callbacks. Graph updates are applied to a client copy, which must then
 * match the accumulator's own mirror; the two can drift apart only if an update is missing,
 * repeated or out of order. The fixture's word count and the lexicon's score functions are read by
 * the accumulator while it works, so tests change them just before an insertion or a release to
 * make fields appear, change or go. Sentences inserted before activation wait, which is why most
 * tests activate first.
 */
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <tuple>

#include <boost/uuid/entropy_error.hpp>

#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/types/FauxTextePrismeMots.h"

// Reaches the accumulator's lexical-field state to damage it.
struct AccesAccumulateurMotsPourPrismeMots {
    // Returned by mutable reference so that a test can erase a word's node without the accumulator
    // taking part.
    static std::map<IdMot, boost::uuids::uuid> &NoeudsMots(AccumulateurMotsPourPrismeMots &a) { return a.noeudsMots; }
    static std::vector<LienMetadonnees> const &Jointures(AccumulateurMotsPourPrismeMots const &a)
    {
        return a.liensMetadonnees;
    }
};

namespace {

using namespace faux_prisme_mots;
using correcteur::analyse::AttributsChaine;
using correcteur::analyse::AttributsChampLexical;
using correcteur::analyse::AttributsFloat;
using correcteur::analyse::AttributsIdentPrisme;
using correcteur::analyse::AttributsNoeud;
using correcteur::analyse::AttributsOccurrence;
using correcteur::analyse::MajGraphe;
using Uuid = boost::uuids::uuid;

// The client's copy of the graph, built from the announced updates alone.
struct GrapheClient {
    // The root is among these nodes, whereas the mirror keeps only its identifier apart from its
    // metadata.
    std::map<Uuid, AttributsNoeud> noeuds;
    std::set<std::pair<Uuid, Uuid>> liens;
    std::set<Uuid> racines;

    // Withdrawals are applied before additions, and nodes before the links that name them. Erasing
    // must remove exactly one element, so an update that withdraws something never announced, or
    // withdraws it twice, fails here.
    void Applique(MajGraphe const &maj)
    {
        for (auto const &r : maj.suppressionRacines)
            EXPECT_EQ(racines.erase(r), 1u);
        for (auto const &l : maj.suppressionLiens)
            EXPECT_EQ(liens.erase({l.parent, l.enfant}), 1u) << "withdrawn link unknown to the client";
        for (auto const &n : maj.suppressionNoeuds)
            EXPECT_EQ(noeuds.erase(n), 1u) << "withdrawn node unknown to the client";
        // Assignment accepts a node that is already known, so its attributes can be replaced by
        // announcing it again.
        for (auto const &n : maj.nouveauxNoeuds)
            noeuds[n.ident] = n.attributs;
        for (auto const &l : maj.nouveauxLiens) {
            EXPECT_TRUE(noeuds.contains(l.parent) && noeuds.contains(l.enfant)) << "link to an unknown node";
            EXPECT_TRUE(liens.insert({l.parent, l.enfant}).second) << "link announced twice";
        }
        // A root already present is no error: the same root is announced at each activation.
        for (auto const &r : maj.nouvellesRacines)
            racines.insert(r);
    }

    // Same nodes (the root apart), same links, and attributes that say what the
    // mirror's nodes stand for.
    void CompareAuMiroir(GrapheMetadonnees const &miroir, TexteEnMemoire const &texte) const
    {
        ASSERT_TRUE(noeuds.contains(miroir.racine));
        // The root has no entry in the mirror's metadata, hence the one extra node at the client.
        ASSERT_EQ(noeuds.size(), miroir.metadonnees.size() + 1);
        // The set yields its pairs sorted and without repeats, so equality with the mirror's
        // vector also requires that vector to be sorted and free of duplicates.
        std::vector<std::pair<Uuid, Uuid>> const liensClient(liens.begin(), liens.end());
        ASSERT_EQ(liensClient, miroir.liens);
        for (auto const &[id, meta] : miroir.metadonnees) {
            auto const n = noeuds.find(id);
            ASSERT_NE(n, noeuds.end());
            // The kind held by the mirror decides what the client must hold: a text position for
            // an occurrence, a float for the strength of a join, and otherwise a word identifier,
            // which serves both fields and words.
            if (auto const *position = std::get_if<IterateurInfoMotsTexte>(&meta)) {
                auto const *occurrence = std::get_if<AttributsOccurrence>(&n->second);
                ASSERT_NE(occurrence, nullptr);
                Phrase const *phrase = position->DonneIterateurPhrases().DonnePhrase();
                // The table is searched by pointer value alone. It has to come before DonneUUID,
                // which would otherwise be called on a sentence that may have been removed.
                ASSERT_TRUE(texte.table.contains(phrase)) << "occurrence in a sentence that left";
                EXPECT_EQ(occurrence->occurrence.idPhrase, phrase->DonneUUID());
            } else if (auto const *force = std::get_if<float>(&meta)) {
                auto const *attribut = std::get_if<AttributsFloat>(&n->second);
                ASSERT_NE(attribut, nullptr);
                // Exact equality is right for the floats, since the strength is passed on and not
                // recomputed.
                EXPECT_EQ(attribut->valeur, *force);
            } else {
                EXPECT_TRUE(std::holds_alternative<AttributsChampLexical>(n->second) ||
                            std::holds_alternative<AttributsChaine>(n->second));
            }
        }
    }
};

// Sources of node identifiers for the tests: a counter, which can be told to fail.
struct SourceCompteur {
    // Both counters sit behind shared pointers, so a copy of the source held by the accumulator
    // and the fixture's own copy see the same draws and the same failure point.
    std::shared_ptr<int> nbTires = std::make_shared<int>(0);
    // A negative value means no failure. Otherwise it is the total number of draws that succeed:
    // with 41 draws made and 44 set here, three more succeed and the fourth throws.
    std::shared_ptr<int> echecApres = std::make_shared<int>(-1);

    Uuid operator()() const
    {
        if (*echecApres >= 0 && *nbTires >= *echecApres)
            throw boost::uuids::entropy_error(5, "getrandom");
        // The count is raised before use, so the first identifier carries 1 and none equals the
        // nil identifier, which belongs to the root.
        Uuid id{};
        int const n = ++*nbTires;
        // The count goes into the last four bytes, highest first: 258 gives 0, 0, 1, 2.
        // Identifiers therefore sort in the order they were drawn.
        for (int i = 0; i < 4; ++i)
            id.data[12 + i] = static_cast<uint8_t>(n >> (24 - 8 * i));
        // The high half of byte 6 holds the version of a UUID, here 4, the random kind.
        id.data[6] = 0x40;
        return id;
    }
};

// Holds the fake text, the accumulator under test and a record of each callback. The callbacks
// capture this, so an accumulator from Nouveau must not outlive the fixture.
class AccumulateurMotsPourPrismeMotsTest : public ::testing::Test {
protected:
    // The body runs after acc has been built by its member initialiser, so the words and fields
    // added here reach it through the lexicon functions it was given.
    AccumulateurMotsPourPrismeMotsTest()
    {
        for (auto const *mot : {u"mer", u"bateau", u"port", u"voile", u"quai", u"vent"})
            lexique.Ajoute(mot);
        lexique.Ajoute(u"naviguer", kCategGrossiereVerbe);
        lexique.Ajoute(u"bleu", kCategGrossiereAdjectif);
        // loch is the one noun here outside the main dictionary, so it must never become a field
        // however often it recurs.
        lexique.Ajoute(u"loch").merlace = false;
        // bateau belongs to the fields of both mer and port, which gives the tests a word node
        // shared by two fields.
        lexique.Champ(u"mer", {{u"mer", 1.0f}, {u"bateau", 0.8f}, {u"voile", 0.5f}});
        lexique.Champ(u"port", {{u"port", 1.0f}, {u"bateau", 0.6f}, {u"quai", 0.7f}});
        for (auto const *mot : {u"mer", u"port"})
            lexique[mot].resultat->score = ParOccurrences;
        // Only acc draws from the counter; accumulators that a test gets from Nouveau are not
        // given this source.
        acc.MetsSourceUuid(source);
    }

    // The score is the number of occurrences and ignores the size of the text, so tests using it
    // may add sentences without keeping nbMots up to date.
    static double ParOccurrences(uint32_t nb, uint32_t) { return double(nb); }

    // Either optional callback can be left out to see how the accumulator copes with an empty one.
    // All accumulators built here report into the same records and the same client.
    AccumulateurMotsPourPrismeMots Nouveau(bool avecOccurrences = true, bool avecMaj = true)
    {
        // The callbacks are named explicitly in the conditionals because a lambda and nullptr have
        // no common type.
        return AccumulateurMotsPourPrismeMots(
            lexique.FctChamp(), [this] { return nbMots; }, lexique.FctPrete(),
            {avecOccurrences ? AccumulateurMotsPourPrismeMots::RappelOccurrences(
                                   [this](IterateurPhrases const &p, auto const &occ, auto const &det) {
                                       occurrences.push_back({p, occ, det});
                                   })
                             : nullptr,
             [this](IterateurPhrases const &p, std::vector<sMotPourPrismeMots> const &mots) {
                 retires.push_back({p, mots});
             },
             avecMaj ? AccumulateurMotsPourPrismeMots::RappelMajGraphe([this](MajGraphe &&maj) {
                 // Applied before the move, which would leave nothing dependable to apply.
                 client.Applique(maj);
                 majs.push_back(std::move(maj));
             })
                     : nullptr});
    }

    // The count is raised before the insertion because scores are computed during it and must see
    // the new sentence. With 2 words in the text, inserting 4 more has to be scored against 6.
    Phrase const *Insere(std::vector<std::u16string> const &mots)
    {
        Phrase const *p = texte.Ajoute(mots);
        nbMots += static_cast<unsigned>(mots.size());
        acc.InserePhrase(texte.It(p));
        return p;
    }
    // The words of the text are counted without the sentence leaving it.
    void Libere(Phrase const *p)
    {
        // The count falls first so that scores exclude the departing sentence. The text gives it
        // up last, because the accumulator still needs the sentence and its iterator while
        // releasing it.
        nbMots -= static_cast<unsigned>(texte.Analyse(p).mots.size());
        acc.LiberePhrase(texte.It(p));
        texte.Retire(p);
    }
    // Drops the root's announcement from the record, so that majs[0] is the first update caused by
    // a sentence. The client has already applied it and keeps its root.
    void Active()
    {
        acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
        majs.clear();
    }
    void VerifieClient() const { client.CompareAuMiroir(acc.DonneGraphe(), texte); }

    // The mirror's occurrences are those of the words of the principal fields in
    // the accumulated sentences, each once.
    void VerifieOccurrences(std::set<Phrase const *> const &accumulees) const
    {
        using Occ = std::tuple<IdMot, Phrase const *, int32_t>;
        // A set, because a word belonging to two principal fields is still expected once per
        // position.
        std::set<Occ> attendues;
        for (auto const &champ : acc.DonneChampsPrincipaux()) {
            // The lookup is by identifier, so words that share one, such as Mer and mer, count
            // towards the same field.
            auto const &mots = lexique.parId.at(champ.mot->DonneIdMot())->champ;
            for (Phrase const *p : accumulees)
                for (std::size_t i = 0; i < texte.Analyse(p).mots.size(); ++i)
                    if (auto const *e = texte.Analyse(p).mots[i].info->entree; e != nullptr && mots.contains(e->id))
                        attendues.insert({e->id, p, int32_t(2 * i)});
        }
        // A vector, so that an occurrence attached twice shows up as a surplus element instead of
        // vanishing.
        std::vector<Occ> miroir;
        auto const &g = acc.DonneGraphe();
        // Occurrences are reached through their parent link, which supplies the word. The link
        // from the root is passed over, as the root has no metadata.
        for (auto const &[parent, enfant] : g.liens) {
            auto const occ = g.metadonnees.find(enfant);
            auto const mot = g.metadonnees.find(parent);
            if (occ == g.metadonnees.end() || mot == g.metadonnees.end())
                continue;
            // std::get throws if the parent of an occurrence is not a word, so a misplaced
            // occurrence cannot go unnoticed.
            if (auto const *position = std::get_if<IterateurInfoMotsTexte>(&occ->second))
                miroir.emplace_back(std::get<IdMot>(mot->second), position->DonneIterateurPhrases().DonnePhrase(),
                                    position->DonneNoJeton());
        }
        std::sort(miroir.begin(), miroir.end());
        EXPECT_EQ(miroir, std::vector<Occ>(attendues.begin(), attendues.end()));
    }

    // The nodes of the last update whose attributes are of kind A.
    template <typename A>
    std::vector<A> NouveauxDe(MajGraphe const &maj) const
    {
        // Order of announcement is kept, which lets the tests index the result.
        std::vector<A> trouves;
        for (auto const &n : maj.nouveauxNoeuds)
            if (auto const *a = std::get_if<A>(&n.attributs))
                trouves.push_back(*a);
        return trouves;
    }
    // The alternative is the index within AttributsNoeud. The tests use 0 for a field, 1 for a
    // word, 2 for a join and 4 for an occurrence.
    std::size_t NbNoeudsDe(int alternative) const
    {
        return std::count_if(client.noeuds.begin(), client.noeuds.end(),
                             [&](auto const &n) { return int(n.second.index()) == alternative; });
    }

    // One report of the occurrence callback: the positions of the counted words in a sentence, and
    // details for those that were new to the text.
    struct Occurrences {
        IterateurPhrases phrase;
        std::vector<OccurrenceMotPourPrismeMots> occurrences;
        std::vector<DetailsMotPourPrismeMots> details;
    };
    // One report of the withdrawal callback: the sentence released and the words whose last
    // occurrence went with it.
    struct Retires {
        IterateurPhrases phrase;
        std::vector<sMotPourPrismeMots> mots;
    };

    Lexique lexique;
    TexteEnMemoire texte{lexique};
    std::vector<Occurrences> occurrences;
    std::vector<Retires> retires;
    std::vector<MajGraphe> majs;
    GrapheClient client;
    SourceCompteur source;
    // Words in the whole text, kept by hand. It is declared before acc, whose callback reads it.
    unsigned nbMots = 0;
    // Declared last, so it is built once the lexicon, the text and the records exist, and is
    // destroyed before them.
    AccumulateurMotsPourPrismeMots acc = Nouveau();
};

// ---- Words of the sentences ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnMotRepeteDonneDeuxOccurrencesEtUnSeulDetail)
{
    Active();
    // Word i of a sentence is token 2i: vent is word 1, so token 2, and Vent is word 3, so token
    // 6. le and et are not counted words and give no occurrence.
    Phrase const *p1 = Insere({u"le", u"vent", u"et", u"Vent"});
    ASSERT_EQ(occurrences.size(), 1u);
    auto const &o = occurrences[0];
    EXPECT_EQ(o.phrase, texte.It(p1));
    ASSERT_EQ(o.occurrences.size(), 2u);
    EXPECT_EQ(o.occurrences[0].debut, IterateurInfoMotsTexte(texte.It(p1), 2));
    EXPECT_EQ(o.occurrences[0].dernierJeton, 3);
    EXPECT_EQ(o.occurrences[1].debut.DonneNoJeton(), 6);
    EXPECT_EQ(o.occurrences[0].mot, o.occurrences[1].mot);
    EXPECT_EQ(o.occurrences[0].mot.PreteMot(), o.occurrences[1].mot.PreteMot()) << "one word object, shared";
    ASSERT_EQ(o.details.size(), 1u);
    EXPECT_TRUE(o.details[0].estMotPourPrismeMots);
    EXPECT_EQ(o.details[0].langue, eLangue::Francais);

    Insere({u"vent", u"port"});
    ASSERT_EQ(occurrences.size(), 2u);
    ASSERT_EQ(occurrences[1].details.size(), 1u) << "only the word new to the text";
    EXPECT_EQ(occurrences[1].details[0].mot->DonneIdMot(), lexique[u"port"].id);
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, LesEtymologiesNeSontPrisesQuePourLesTypesUnACinqEnFrancaisOuAnglais)
{
    InfoMot::Etymologie e{};
    for (int i = 0; i < 12; ++i)
        e.octets[i] = static_cast<uint8_t>(i + 1);
    struct Cas {
        char const *nom;
        int type;
        eLangue langue;
        bool pourPrisme;
        bool aEtymologies;
        // Whether the word is reported at all: being meant for the prism or having etymologies is
        // enough, and the last case has neither.
        bool compte;
    } const cas[] = {
        {"type 1 francais", 1, eLangue::Francais, false, true, true},
        {"type 5 anglais", 5, eLangue::Anglais, true, true, true},
        {"type 0", 0, eLangue::Francais, true, false, true},
        {"type 6", 6, eLangue::Francais, true, false, true},
        {"autre langue", 3, eLangue::Autre, true, false, true},
        {"ni prisme ni etymologie", 6, eLangue::Francais, false, false, false},
    };
    Active();
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The entry is changed in place, so the next analysis of vent sees the values of this
        // case.
        auto &entree = lexique[u"vent"];
        entree.typeLexical = c.type;
        entree.langue = c.langue;
        entree.pourPrisme = c.pourPrisme;
        entree.etymologies = {e, e};
        occurrences.clear();
        // Details come only with a word new to the text. Without this reset, vent would be new in
        // the first case alone.
        acc.Raz();
        Insere({u"vent"});
        ASSERT_EQ(occurrences.size(), c.compte ? 1u : 0u);
        if (!c.compte)
            continue;
        auto const &d = occurrences[0].details.at(0);
        EXPECT_EQ(d.aEtymologies, c.aEtymologies);
        EXPECT_EQ(d.estMotPourPrismeMots, c.pourPrisme);
        EXPECT_EQ(d.langue, c.langue);
        // Bytes 4 to 9 of the twelve are read as three numbers, low byte first. They hold 5 to 10,
        // so the first pair, 5 and 6, gives 0x0605. The value appears twice because the entry has
        // two etymologies.
        if (c.aEtymologies)
            EXPECT_EQ(d.etymologies, (std::vector<EtymologieMot>(2, EtymologieMot{0x0605, 0x0807, 0x0A09})));
        else
            EXPECT_TRUE(d.etymologies.empty());
    }
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnMotNeQuitteLeTexteQuAvecSaDernierePhrase)
{
    Active();
    // quai occurs only here, while vent occurs in the next sentence too, so releasing this
    // sentence may withdraw quai alone.
    Phrase const *p1 = Insere({u"vent", u"quai"});
    Phrase const *p2 = Insere({u"vent"});
    Phrase const *vide = Insere({u"le", u"la"});
    EXPECT_EQ(occurrences.size(), 2u) << "a sentence without counted words reports nothing";

    Libere(vide);
    EXPECT_TRUE(retires.empty()) << "nor when it is forgotten";
    // Taken before the release, after which the sentence is no longer in the text to ask for.
    IterateurPhrases const it1 = texte.It(p1);
    Libere(p1);
    ASSERT_EQ(retires.size(), 1u);
    EXPECT_EQ(retires[0].phrase, it1);
    ASSERT_EQ(retires[0].mots.size(), 1u);
    EXPECT_EQ(retires[0].mots[0]->DonneIdMot(), lexique[u"quai"].id);
    Libere(p2);
    ASSERT_EQ(retires.size(), 2u);
    ASSERT_EQ(retires[1].mots.size(), 1u);
    EXPECT_EQ(retires[1].mots[0]->DonneIdMot(), lexique[u"vent"].id);
    // The records hold word keys, which keep the word objects alive; they have to be emptied
    // before the living objects are counted.
    occurrences.clear();
    retires.clear();
    EXPECT_EQ(lexique.nbMotsVivants, 0) << "the word objects go with their last key";
}

// ---- Waiting sentences and activation ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, LActivationAnnonceLaRacineUneFoisPuisTraiteLesPhrasesEnAttente)
{
    Phrase const *p1 = Insere({u"mer", u"mer", u"bateau"});
    Phrase const *p2 = Insere({u"vent"});
    // The sentence leaves while still waiting, so the later activation must find only p1.
    Libere(p2);
    EXPECT_TRUE(occurrences.empty());
    EXPECT_TRUE(retires.empty()) << "a waiting sentence leaves without a word";
    EXPECT_TRUE(majs.empty());

    acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
    ASSERT_GE(majs.size(), 1u);
    // The root has the nil identifier, a prism name for attributes and no link; it is expected as
    // an update of its own, ahead of any field.
    MajGraphe racine;
    racine.nouveauxNoeuds.push_back({Uuid{}, AttributsIdentPrisme{nbk::ChaineN(u"Statistiques_Champs lexicaux")}});
    racine.nouvellesRacines.push_back(Uuid{});
    EXPECT_EQ(majs[0], racine);
    ASSERT_EQ(occurrences.size(), 1u);
    EXPECT_EQ(occurrences[0].phrase, texte.It(p1));
    EXPECT_EQ(majs.size(), 2u) << "the waiting sentence makes the field of mer";

    // Activating while already active announces nothing. Only a passage from off to on does, as
    // the next pair of calls shows.
    acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
    EXPECT_EQ(majs.size(), 2u);
    acc.ChangeActivationEnvoiDetectionsPrismesGlobales(false);
    acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
    ASSERT_EQ(majs.size(), 3u);
    EXPECT_EQ(majs[2], racine) << "announced again at each activation";
    VerifieClient();
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, ApresUneReactivationChaquePhraseEnAttenteMontreSesOccurrences)
{
    Active();
    Phrase const *p1 = Insere({u"mer", u"mer"});
    acc.ChangeActivationEnvoiDetectionsPrismesGlobales(false);
    // Two sentences wait together and share bateau, a word of a field already shown. Taking the
    // first must not bring in the second's occurrence early, or it would be there twice once the
    // second is taken.
    Phrase const *p2 = Insere({u"bateau"});
    Phrase const *p3 = Insere({u"bateau", u"voile"});
    acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
    VerifieClient();
    VerifieOccurrences({p1, p2, p3});
    // mer twice in p1, bateau once in each of p2 and p3, voile once in p3.
    EXPECT_EQ(NbNoeudsDe(4), 2u + 2 + 1);
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, SansRappelDeGrapheLActivationEchoueMaisSansRappelDOccurrencesToutVa)
{
    AccumulateurMotsPourPrismeMots sansMaj = Nouveau(true, false);
    Phrase const *p = texte.Ajoute({u"vent"});
    sansMaj.InserePhrase(texte.It(p));
    // Calling an empty std::function throws bad_function_call. The root is announced before the
    // waiting sentences are taken, so the exception leaves them waiting.
    EXPECT_THROW(sansMaj.ChangeActivationEnvoiDetectionsPrismesGlobales(true), std::bad_function_call);
    EXPECT_TRUE(occurrences.empty()) << "no waiting sentence was taken";

    // The occurrence callback, unlike the graph one, may be empty: the sentence is still counted
    // and its field made.
    AccumulateurMotsPourPrismeMots sansOccurrences = Nouveau(false, true);
    sansOccurrences.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
    sansOccurrences.InserePhrase(texte.It(texte.Ajoute({u"mer", u"mer"})));
    EXPECT_EQ(sansOccurrences.DonneChampsPrincipaux().size(), 1u);
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UneCopieAppelleLesMemesRappels)
{
    Active();
    Insere({u"mer", u"mer"});
    AccumulateurMotsPourPrismeMots copie(acc);
    copie.InserePhrase(texte.It(texte.Ajoute({u"quai"})));
    // One report came from acc and one from the copy, which shares the fixture's callbacks.
    EXPECT_EQ(occurrences.size(), 2u);
    AccumulateurMotsPourPrismeMots &meme = copie;
    // Self-assignment must leave the copy intact, as the calls after it rely on its state.
    copie = meme;
    // Raz forgets the words and sentences but not the graph already announced, so the field of mer
    // is still listed afterwards.
    copie.Raz();
    EXPECT_FALSE(copie.ChLexEstVide()) << "the graph stays as announced";
    EXPECT_EQ(copie.DonneChampsPrincipaux().size(), 1u);
}

// ---- Principal fields ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, SeulsLesNomsDuDictionnairePrincipalQuiReviennentSontDesChamps)
{
    // Each case breaks one condition for being a field: recurring, being a noun, or belonging to
    // the main dictionary.
    struct Cas {
        char const *nom;
        std::vector<std::u16string> mots;
    } const cas[] = {
        {"nom une fois", {u"vent"}},
        {"verbe", {u"naviguer", u"naviguer"}},
        {"adjectif", {u"bleu", u"bleu"}},
        {"hors du dictionnaire principal", {u"loch", u"loch"}},
    };
    Active();
    // Each word gets a positive score, so that a missing score cannot be the reason it is refused.
    for (auto const *mot : {u"vent", u"naviguer", u"bleu", u"loch"})
        lexique[mot].resultat->score = ParOccurrences;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        acc.Raz();
        acc.InserePhrase(texte.It(texte.Ajoute(c.mots)));
        EXPECT_TRUE(acc.DonneChampLexicauxPrincipaux().empty());
    }
    // vent now recurs and meets the other conditions, leaving the score as the only reason for
    // refusal.
    lexique[u"vent"].resultat->score = [](uint32_t, uint32_t) { return 0.0; };
    acc.InserePhrase(texte.It(texte.Ajoute({u"vent", u"vent"})));
    EXPECT_TRUE(acc.DonneChampLexicauxPrincipaux().empty()) << "a score of 0 is no field";
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, QuinzeChampsAuPlusEtScoresNormalisesParTroncature)
{
    std::vector<std::u16string> mots;
    for (int i = 0; i < 16; ++i) {
        std::u16string nom = u"nom";
        nom += static_cast<char16_t>(u'a' + i);
        // Scores run from 10 to 25, except for the eighth name, nomh, whose 0.5 makes it the
        // weakest. Its place in the middle shows that the choice goes by score and not by
        // position.
        lexique.Ajoute(nom).resultat->score = [i](uint32_t, uint32_t) { return i == 7 ? 0.5 : 10.0 + i; };
        mots.push_back(nom);
        // Each name goes in twice because a word seen once is no candidate.
        mots.push_back(nom);
    }
    Active();
    Phrase const *p = texte.Ajoute(mots);
    acc.InserePhrase(texte.It(p));
    auto champs = acc.DonneChampLexicauxPrincipaux();
    ASSERT_EQ(champs.size(), 15u);
    for (auto const &c : champs)
        EXPECT_NE(c.mot->DonneIdMot(), lexique[u"nomh"].id) << "the weakest of sixteen is dropped";
    EXPECT_TRUE(std::is_sorted(champs.begin(), champs.end(),
                               [](auto const &a, auto const &b) { return a.resultat->DonneIdMot() < b.resultat->DonneIdMot(); }));
    // Results are ordered by word identifier, so the last is nomp, whose 25 is the maximum and
    // gives 1000.
    EXPECT_EQ(champs.back().frequence, 1000.0);
    EXPECT_EQ(champs.front().frequence, 400.0) << "10 of a maximum of 25";

    lexique[u"nomh"].resultat->score = [](uint32_t, uint32_t) { return 0.0; };
    EXPECT_EQ(acc.DonneChampLexicauxPrincipaux().size(), 15u) << "fifteen candidates all stay";

    // Scores are scaled to 1000 for the highest and cut to whole numbers: 1 of 3 gives 333.3, so
    // 333, and 0.5 of 3 gives 166.7, so 166, where rounding would give 167.
    struct Cas {
        double score;
        double attendu;
    } const cas[] = {{1.0, 333.0}, {3.0, 1000.0}, {0.5, 166.0}};
    // Forgets the sixteen earlier names, whose maximum of 25 would otherwise set the scale.
    acc.Raz();
    std::vector<std::u16string> trois;
    for (int i = 0; i < 3; ++i) {
        std::u16string nom = u"tri";
        nom += static_cast<char16_t>(u'a' + i);
        double const score = cas[i].score;
        lexique.Ajoute(nom).resultat->score = [score](uint32_t, uint32_t) { return score; };
        trois.insert(trois.end(), {nom, nom});
    }
    acc.InserePhrase(texte.It(texte.Ajoute(trois)));
    champs = acc.DonneChampLexicauxPrincipaux();
    ASSERT_EQ(champs.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(champs[i].frequence, cas[i].attendu) << "score " << cas[i].score;
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnChampSeulScoreMilleEtUnPetitEcartNeRenvoiePasLeChamp)
{
    Active();
    // A fixed score makes the scaling easy to follow: alone, mer has 2 of 2, so 1000; once autre
    // scores 4, it has 2 of 4, so 500.
    lexique[u"mer"].resultat->score = [](uint32_t, uint32_t) { return 2.0; };
    Insere({u"mer", u"mer"});
    ASSERT_EQ(majs.size(), 1u);
    auto champs = NouveauxDe<AttributsChampLexical>(majs[0]);
    ASSERT_EQ(champs.size(), 1u);
    EXPECT_EQ(champs[0].force, 1000.0);
    EXPECT_EQ(champs[0].chaine, nbk::ChaineN(u"mer"));

    Insere({u"le"});
    EXPECT_EQ(majs.size(), 1u) << "nothing changed: nothing sent";

    // bateau is a word of mer's field but leaves its score alone, so only the occurrence part of
    // the graph should change.
    Insere({u"bateau"});
    ASSERT_EQ(majs.size(), 2u);
    EXPECT_TRUE(NouveauxDe<AttributsChampLexical>(majs[1]).empty()) << "same score: no field node";
    EXPECT_EQ(NouveauxDe<AttributsOccurrence>(majs[1]).size(), 1u) << "the field's words still follow the sentence";

    lexique.Ajoute(u"autre").resultat->score = [](uint32_t, uint32_t) { return 4.0; };
    Insere({u"autre", u"autre"});
    ASSERT_EQ(majs.size(), 3u);
    champs = NouveauxDe<AttributsChampLexical>(majs[2]);
    ASSERT_EQ(champs.size(), 2u) << "mer falls to 500, autre appears";
    EXPECT_EQ(champs[0].force, 500.0);
    VerifieClient();
}

// ---- Graph: additions ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnNouveauChampMontreSesMotsEtToutesLeursOccurrences)
{
    Active();
    // bateau and voile come before any field exists. The accumulator has to remember where they
    // occurred, to show those places when mer becomes a field.
    Insere({u"bateau", u"voile"});
    Insere({u"le", u"bateau"});
    EXPECT_TRUE(majs.empty());
    Insere({u"Mer", u"mer", u"quai"});
    ASSERT_EQ(majs.size(), 1u);
    MajGraphe const &maj = majs[0];
    EXPECT_TRUE(maj.suppressionLiens.empty() && maj.suppressionNoeuds.empty());
    EXPECT_EQ(NouveauxDe<AttributsChampLexical>(maj).size(), 1u);
    EXPECT_EQ(NouveauxDe<AttributsFloat>(maj).size(), 3u) << "mer, bateau, voile";
    auto const mots = NouveauxDe<AttributsChaine>(maj);
    ASSERT_EQ(mots.size(), 3u);
    EXPECT_EQ(mots[0].chaine, nbk::ChaineN(u"bateau"));
    EXPECT_EQ(mots[2].chaine, nbk::ChaineN(u"Mer")) << "the text of the occurrence it was made at";
    // mer twice, bateau twice and voile once. quai belongs to port's field, which is not shown.
    EXPECT_EQ(NouveauxDe<AttributsOccurrence>(maj).size(), 5u);
    // The graph goes from root to field, join, word and occurrence: one link to the field, three
    // to joins, three to words and five to occurrences, 12 in all.
    EXPECT_EQ(maj.nouveauxLiens.size(), 1u + 3 + 3 + 5);
    EXPECT_EQ(maj.nouveauxLiens[0].parent, Uuid{});
    EXPECT_EQ(maj.nouveauxLiens[0].enfant, maj.nouveauxNoeuds[0].ident) << "the field first, under the root";
    VerifieClient();

    Insere({u"Bateau", u"bateau", u"quai"});
    ASSERT_EQ(majs.size(), 2u);
    EXPECT_EQ(NouveauxDe<AttributsOccurrence>(majs[1]).size(), 2u) << "a field word twice in a sentence";
    EXPECT_TRUE(NouveauxDe<AttributsChaine>(majs[1]).empty());
    VerifieClient();
}

// A dictionary word read under two categories (the proper noun Mer and the
// common noun mer) makes two keys of the text, but one field.
TEST_F(AccumulateurMotsPourPrismeMotsTest, UnMotSousDeuxCategoriesNeFaitQuUnChamp)
{
    EntreeLexique &mer = lexique[u"mer"];
    // The fake reads a capital as a small letter: the proper-noun reading gets a
    // spelling of its own.
    EntreeLexique &propre = lexique.Ajoute(u"mer-np", kCategGrossiereNomPropre);
    // The identifier's own table entry has to go before it is overwritten; erasing after the
    // assignment would remove the entry of mer.
    lexique.parId.erase(propre.id);
    propre.id = mer.id;
    Active();
    // The proper noun occurs three times and the common noun twice, so the two keys compete for a
    // single field.
    Insere({u"mer-np", u"mer-np", u"mer-np", u"bateau"});
    Phrase const *commun = Insere({u"mer", u"mer", u"voile"});
    std::vector<MotEtFrequence> const champs = acc.DonneChampLexicauxPrincipaux();
    ASSERT_EQ(champs.size(), 1u);
    EXPECT_EQ(champs[0].resultat->DonneIdMot(), mer.id);
    EXPECT_EQ(champs[0].frequence, 1000.0);
    EXPECT_EQ(champs[0].mot.CategGrossiere(), kCategGrossiereNomPropre) << "the stronger of the two keys";
    // The index is taken from a default-built attribute, so this count does not depend on the
    // order of the alternatives.
    EXPECT_EQ(NbNoeudsDe(int(AttributsNoeud(AttributsChampLexical{}).index())), 1u);
    VerifieClient();
    // The weaker key going leaves the field in place.
    Libere(commun);
    EXPECT_EQ(acc.DonneChampLexicauxPrincipaux().size(), 1u);
    EXPECT_EQ(NbNoeudsDe(int(AttributsNoeud(AttributsChampLexical{}).index())), 1u);
    VerifieClient();
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, DeuxNouveauxChampsPartagentLeNoeudDUnMot)
{
    Active();
    Insere({u"bateau", u"mer", u"mer", u"port", u"port"});
    ASSERT_EQ(majs.size(), 1u);
    MajGraphe const &maj = majs[0];
    EXPECT_EQ(NouveauxDe<AttributsChampLexical>(maj).size(), 2u);
    // voile and quai also belong to these fields but do not occur in the text, so they get no
    // join.
    EXPECT_EQ(NouveauxDe<AttributsFloat>(maj).size(), 4u) << "mer: mer, bateau; port: port, bateau";
    EXPECT_EQ(NouveauxDe<AttributsChaine>(maj).size(), 3u) << "one node for bateau";
    EXPECT_EQ(NouveauxDe<AttributsOccurrence>(maj).size(), 5u) << "no second occurrence of bateau";
    VerifieClient();
}

// ---- Graph: removals ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnChampQuiPartRetireSesMotsPuisSesOccurrencesPuisSesJointures)
{
    Active();
    Phrase const *p1 = Insere({u"mer", u"bateau"});
    // Each sentence holds mer once, so the field appears with the second and goes as soon as
    // either is released.
    Phrase const *p2 = Insere({u"mer", u"bateau"});
    ASSERT_EQ(majs.size(), 1u);
    Libere(p2);
    ASSERT_EQ(majs.size(), 2u);
    MajGraphe const &maj = majs[1];
    EXPECT_TRUE(maj.nouveauxNoeuds.empty());
    // One field, two joins, two words and four occurrences, two from each sentence. Those of p1 go
    // too, although that sentence stays in the text.
    EXPECT_EQ(maj.suppressionNoeuds.size(), 1u + 2 + 2 + 4u) << "field, joins, words, occurrences";
    VerifieClient();
    EXPECT_EQ(client.noeuds.size(), 1u) << "only the root";
    EXPECT_TRUE(acc.ChLexEstVide());

    // For a word in no other field: the word node, its occurrences, then its
    // join; the joins from the last word to the first; the field node last.
    Libere(p1);
    Insere({u"mer", u"mer", u"voile"});
    majs.clear();
    // The update only carries identifiers and the client forgets them as it applies it, so their
    // kinds have to be looked up in an earlier copy.
    GrapheClient const avant = client;
    lexique[u"mer"].resultat->score = [](uint32_t, uint32_t) { return 0.0; };
    // A changed score goes unseen until fields are chosen again. Inserting a sentence without
    // counted words causes that and adds nothing to the graph.
    Insere({u"le"});
    ASSERT_EQ(majs.size(), 1u);
    std::vector<std::size_t> genres;
    for (auto const &id : majs[0].suppressionNoeuds)
        genres.push_back(avant.noeuds.at(id).index());
    // Reads as voile first (word 1, occurrence 4, join 2), then mer with its two occurrences (1,
    // 4, 4, 2), then the field (0).
    std::vector<std::size_t> const attendus{1, 4, 2, 1, 4, 4, 2, 0};
    EXPECT_EQ(genres, attendus);
    EXPECT_EQ(majs[0].suppressionLiens.back().parent, Uuid{});
    VerifieClient();
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnMotPartageResteAvecLAutreChampQuandLUnPart)
{
    Active();
    Insere({u"mer", u"mer", u"port", u"port", u"bateau"});
    ASSERT_EQ(NbNoeudsDe(1), 3u) << "mer, port, bateau";
    // The field of mer will go while bateau is still joined to port, so bateau must lose one join
    // but keep its node and its occurrence.
    lexique[u"mer"].resultat->score = [](uint32_t, uint32_t) { return 0.0; };
    Insere({u"le"});
    VerifieClient();
    EXPECT_EQ(NbNoeudsDe(0), 1u) << "only port remains";
    EXPECT_EQ(NbNoeudsDe(1), 2u) << "port and bateau";
    EXPECT_EQ(NbNoeudsDe(4), 3u) << "port twice, bateau once";
    // The joins from port to itself and to bateau; the two from mer have gone.
    EXPECT_EQ(NbNoeudsDe(2), 2u);
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, RetirerUnePhraseNeRetireQueSesOccurrences)
{
    Active();
    Insere({u"mer", u"mer"});
    Phrase const *p2 = Insere({u"voile", u"bateau"});
    Phrase const *p3 = Insere({u"voile"});
    ASSERT_EQ(NbNoeudsDe(1), 3u);
    Libere(p3);
    VerifieClient();
    EXPECT_EQ(NbNoeudsDe(1), 3u) << "voile still occurs in p2";
    // mer twice in the first sentence, voile and bateau once each in p2.
    EXPECT_EQ(NbNoeudsDe(4), 4u);
    Libere(p2);
    VerifieClient();
    // A field word that no longer occurs loses its node and its join, while the field itself
    // stays, since mer still recurs.
    EXPECT_EQ(NbNoeudsDe(1), 1u) << "voile and bateau leave the field with their only sentence";
    EXPECT_EQ(NbNoeudsDe(2), 1u);
    EXPECT_EQ(NbNoeudsDe(4), 2u);
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnChampQuiApparaitAuRetraitDUnePhraseLIgnore)
{
    Active();
    // mer stands out only in a short text.
    lexique[u"mer"].resultat->score = [](uint32_t, uint32_t nbMots) { return nbMots < 6 ? 1.0 : 0.0; };
    Phrase const *longue = Insere({u"bateau", u"le", u"la", u"voile"});
    Insere({u"mer", u"mer"});
    // 4 words and then 2 make 6, which is not below 6, so mer scores 0 although it recurs.
    EXPECT_TRUE(acc.ChLexEstVide());
    // The count drops to 2, so mer becomes a field during the release itself. Its words must be
    // gathered without the departing sentence, or the new field would show occurrences that are
    // about to vanish.
    Libere(longue);
    ASSERT_EQ(majs.size(), 1u);
    EXPECT_EQ(NouveauxDe<AttributsChaine>(majs[0]).size(), 1u) << "bateau and voile only occur in the sentence leaving";
    VerifieClient();
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnChampQuiCesseAUneInsertionNeRetirePasLesOccurrencesDeLaPhrase)
{
    Active();
    lexique[u"mer"].resultat->score = [](uint32_t, uint32_t nbMots) { return nbMots < 6 ? 1.0 : 0.0; };
    Insere({u"mer", u"mer"});
    majs.clear();
    // The text grows from 2 to 6 words, so mer stops being a field on this insertion. The new
    // sentence holds three of its words whose occurrences were never announced; withdrawing them
    // would fail at the client.
    Insere({u"bateau", u"le", u"mer", u"voile"});
    ASSERT_EQ(majs.size(), 1u);
    EXPECT_TRUE(majs[0].nouveauxNoeuds.empty());
    VerifieClient();
    EXPECT_EQ(client.noeuds.size(), 1u);
}

// ---- Faults mended ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnMotSansResultatNEstPasCandidatEtUnChampSansResultatPartQuandMeme)
{
    Active();
    // Moves the result out, leaving the entry without one, and keeps it to be put back for the
    // second half.
    auto resultatMer = std::move(lexique[u"mer"].resultat);
    Insere({u"mer", u"mer", u"bateau"});
    EXPECT_TRUE(acc.ChLexEstVide()) << "no result, no field";

    lexique[u"mer"].resultat = std::move(resultatMer);
    Insere({u"le"});
    ASSERT_EQ(acc.DonneChampsPrincipaux().size(), 1u);
    // Root, field, two joins, two words and three occurrences: mer twice and bateau once.
    ASSERT_EQ(client.noeuds.size(), 1u + 1 + 2 + 2 + 3);
    // The field of mer loses its result, and its place to nobody.
    lexique[u"mer"].resultat.reset();
    Insere({u"le"});
    VerifieClient();
    EXPECT_TRUE(acc.ChLexEstVide()) << "every join recorded for mer left with it";
    EXPECT_EQ(client.noeuds.size(), 1u);
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UnEchecDuGenerateurNeLaissePasDivergerClientEtMiroir)
{
    Active();
    Insere({u"bateau", u"voile"});
    // The new field takes eleven nodes: itself, three joins, three words and four occurrences. The
    // failure points run from the very first draw to one well inside that update.
    for (int echec : {0, 1, 3, 6}) {
        SCOPED_TRACE(echec);
        *source.echecApres = *source.nbTires + echec;
        std::size_t const nbMajs = majs.size();
        // A copy, since the mirror is compared after the failed insertion has run on the original.
        GrapheMetadonnees const avant = acc.DonneGraphe();
        Phrase const *p = texte.Ajoute({u"mer", u"mer"});
        // The insertion must act as a whole or not at all on the graph: the exception comes
        // through, but no update is sent and the mirror is as before.
        EXPECT_THROW(acc.InserePhrase(texte.It(p)), boost::uuids::entropy_error);
        EXPECT_EQ(majs.size(), nbMajs) << "nothing sent";
        EXPECT_EQ(acc.DonneGraphe().liens, avant.liens);
        EXPECT_EQ(acc.DonneGraphe().metadonnees.size(), avant.metadonnees.size());
        EXPECT_TRUE(acc.DonneChampsPrincipaux().empty());
        VerifieClient();
        // The failed sentence is released as usual and then leaves the text, so the next round
        // starts from the same two sentences.
        acc.LiberePhrase(texte.It(p));
        texte.Retire(p);
    }
    *source.echecApres = -1;
    // With the failure switched off, the same words make the field, which shows that nothing left
    // from the failed attempts stands in its way.
    Insere({u"mer", u"mer"});
    EXPECT_EQ(acc.DonneChampsPrincipaux().size(), 1u);
    VerifieClient();
}

TEST_F(AccumulateurMotsPourPrismeMotsTest, UneJointureDontLeMotAPerduSonNoeudPartAvecSonChamp)
{
    Active();
    Insere({u"mer", u"mer", u"bateau", u"voile"});
    ASSERT_EQ(AccesAccumulateurMotsPourPrismeMots::Jointures(acc).size(), 3u);
    // Leaves a recorded join whose word node can no longer be found. When the field goes, that
    // join must still be dropped from the record.
    AccesAccumulateurMotsPourPrismeMots::NoeudsMots(acc).erase(lexique[u"bateau"].id);
    lexique[u"mer"].resultat->score = [](uint32_t, uint32_t) { return 0.0; };
    Insere({u"le"});
    EXPECT_TRUE(AccesAccumulateurMotsPourPrismeMots::Jointures(acc).empty());
    EXPECT_TRUE(acc.DonneChampsPrincipaux().empty());
}

// ---- Random walk: the client's copy follows the mirror ----

TEST_F(AccumulateurMotsPourPrismeMotsTest, AuHasardLeClientSuitLeMiroirEtToutRetirerNeLaisseQueLaRacine)
{
    for (auto const *mot : {u"coque", u"mat", u"cap", u"houle"})
        lexique.Ajoute(mot);
    lexique.Ajoute(u"brest", kCategGrossiereNomPropre);
    // The fields overlap on purpose: voile, bateau, port, quai and cap each belong to several. The
    // field of brest does not contain brest itself, so a field need not show its own word.
    lexique.Champ(u"vent", {{u"vent", 1.0f}, {u"voile", 0.9f}, {u"houle", 0.4f}, {u"cap", 0.3f}});
    lexique.Champ(u"coque", {{u"coque", 1.0f}, {u"mat", 0.5f}, {u"bateau", 0.7f}, {u"port", 0.2f}});
    lexique.Champ(u"brest", {{u"port", 0.9f}, {u"quai", 0.9f}, {u"cap", 0.2f}});
    std::vector<std::u16string> const vocabulaire{u"mer",  u"bateau", u"port", u"voile", u"quai", u"vent",
                                                  u"coque", u"mat",   u"cap",  u"houle", u"brest", u"le",
                                                  u"naviguer", u"Mer"};
    // The score falls as the text grows, so fields come and go without their words changing. Two
    // occurrences among 20 words give 80/30 - 1, about 1.67, but among 70 they give 80/80 - 1 = 0,
    // which is no field.
    for (auto const &nom : {u"mer", u"port", u"vent", u"coque", u"brest"})
        lexique[nom].resultat->score = [](uint32_t nb, uint32_t nbMots) { return nb * 40.0 / (nbMots + 10) - 1.0; };

    // The three walks share the accumulator and the client. Each must therefore end with an empty
    // text and sending switched off, as the next one starts with waiting sentences.
    for (unsigned graine : {1u, 2u, 3u}) {
        SCOPED_TRACE(graine);
        // A fixed seed makes the walk repeatable, so a failing step can be reached again.
        std::mt19937 hasard(graine);
        std::vector<Phrase const *> presentes;
        auto const nouvellePhrase = [&] {
            // One to six words. Repeats are possible, and a sentence needs no counted word at all.
            std::vector<std::u16string> mots(1 + hasard() % 6);
            for (auto &m : mots)
                m = vocabulaire[hasard() % vocabulaire.size()];
            return mots;
        };
        // A few sentences wait for the activation.
        for (int i = 0; i < 4; ++i)
            presentes.push_back(Insere(nouvellePhrase()));
        acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
        ASSERT_NO_FATAL_FAILURE(VerifieClient());
        bool actif = true;
        // Sentences inserted while sending is off. They are in the text but must not appear in the
        // graph, so the expected occurrences leave them out.
        std::set<Phrase const *> enAttente;
        for (int pas = 0; pas < 300; ++pas) {
            if (hasard() % 40 == 0) {
                // Sending off for a while, then on: the waiting sentences are taken.
                actif = !actif;
                acc.ChangeActivationEnvoiDetectionsPrismesGlobales(actif);
                // Turning sending on takes all waiting sentences at once, so none is left to
                // exclude.
                if (actif)
                    enAttente.clear();
            } else if (presentes.empty() || hasard() % 5 < 3) {
                presentes.push_back(Insere(nouvellePhrase()));
                if (!actif)
                    enAttente.insert(presentes.back());
            } else if (hasard() % 3 == 0) {
                // Analysed again: released, changed, inserted.
                Phrase const *p = presentes[hasard() % presentes.size()];
                // A reference into the text's own analysis, so removing a word below changes what
                // the accumulator will read. The release comes before that change, because it has
                // to see the words that were inserted.
                auto &mots = texte.Analyse(p).mots;
                nbMots -= static_cast<unsigned>(mots.size());
                acc.LiberePhrase(texte.It(p));
                // The sentence may become empty after several turns, and it is then inserted
                // without words.
                if (!mots.empty())
                    mots.pop_back();
                nbMots += static_cast<unsigned>(mots.size());
                acc.InserePhrase(texte.It(p));
                // A sentence taken earlier joins the waiting ones here: its release removed it
                // from the graph, and its new insertion is held back.
                if (!actif)
                    enAttente.insert(p);
            } else {
                std::size_t const i = hasard() % presentes.size();
                // Removed from the set before the sentence leaves the text, or the set would keep
                // a pointer to a sentence that is gone.
                enAttente.erase(presentes[i]);
                Libere(presentes[i]);
                presentes.erase(presentes.begin() + static_cast<std::ptrdiff_t>(i));
            }
            // A fatal assertion inside a helper only leaves that helper; this wrapper stops the
            // walk at the first bad step.
            ASSERT_NO_FATAL_FAILURE(VerifieClient()) << "step " << pas;
            std::set<Phrase const *> accumulees;
            for (Phrase const *p : presentes)
                if (!enAttente.contains(p))
                    accumulees.insert(p);
            ASSERT_NO_FATAL_FAILURE(VerifieOccurrences(accumulees)) << "step " << pas;
            ASSERT_LE(acc.DonneChampsPrincipaux().size(), 15u);
        }
        // The walk may have ended with sending off. The remaining sentences are taken first, so
        // that the removals below work on a complete graph.
        acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
        // Removal in an order unrelated to insertion makes shared words lose their fields and
        // sentences in varied sequences.
        std::shuffle(presentes.begin(), presentes.end(), hasard);
        for (Phrase const *p : presentes) {
            Libere(p);
            ASSERT_NO_FATAL_FAILURE(VerifieClient());
        }
        EXPECT_EQ(client.noeuds.size(), 1u) << "only the root";
        EXPECT_TRUE(client.liens.empty());
        EXPECT_TRUE(acc.ChLexEstVide());
        // Switched off so that the first sentences of the next seed have to wait.
        acc.ChangeActivationEnvoiDetectionsPrismesGlobales(false);
        // The walk made and withdrew fields, shared words and occurrences.
        std::size_t nbChamps = 0, nbPartages = 0, nbRetraits = 0;
        // These totals make sure the walk did real work; a graph that stayed empty would satisfy
        // the comparisons above.
        for (auto const &maj : majs) {
            nbChamps += NouveauxDe<AttributsChampLexical>(maj).size();
            nbRetraits += maj.suppressionNoeuds.size();
            std::set<Uuid> nouveaux;
            for (auto const &n : maj.nouveauxNoeuds)
                nouveaux.insert(n.ident);
            // A new link to a node not created in the same update: a join made to a word that
            // another field already shows.
            nbPartages += std::count_if(maj.nouveauxLiens.begin(), maj.nouveauxLiens.end(),
                                        [&](auto const &l) { return !nouveaux.contains(l.enfant); });
        }
        EXPECT_GT(nbChamps, 10u);
        EXPECT_GT(nbPartages, 0u) << "a word joined to a second field";
        EXPECT_GT(nbRetraits, 100u);
        // The totals are meant per seed, so the updates of this walk are dropped.
        majs.clear();
    }
}

} // namespace
