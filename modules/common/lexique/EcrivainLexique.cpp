/*
 * Turns the readings collected by Ajoute into the bytes of one lexicon file. Construis sorts them,
 * compiles the distinct forms and the distinct lemmas into two automata, then lets two serialisers
 * write a record per word while the automata are laid out. Form records point to lemmas, and lemma
 * records to forms, by automaton number, so both automata must be compiled before either section
 * is written. A third section pairs lemma numbers with categories and carries the verb properties.
 * Readings and properties have to be added before Construis, which EcrisFichier runs itself.
 */
#include "modules/common/lexique/EcrivainLexique.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <tuple>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "modules/common/lexique/FormatLexique.h"
#include "modules/common/lexique/ProprietesVerbe.h"

namespace lexique {

namespace {

[[noreturn]] void Refuse(std::u16string_view message, std::u16string_view explication)
{
    throw nbk::exceptions::Exception(UniChaine(message), UniChaine(explication));
}

// The length is in UTF-16 units, so a character outside the basic plane counts for two.
bool CorrecteCommeMot(std::u16string const &mot)
{
    return !mot.empty() && mot.size() <= nbk::AutomateAcycliqueMin::kLongueurMaxForme &&
           mot.find(u'\0') == std::u16string::npos;
}

// Writes the low nbOctets bytes of valeur, least significant first, whatever the machine's byte
// order: 0x1234 on 2 bytes gives 34 12. nbOctets may not exceed 8, the size of the local array.
void Mets(nbk::TamponMemoire &t, uint64_t valeur, unsigned nbOctets)
{
    unsigned char octets[8];
    for (unsigned k = 0; k < nbOctets; ++k)
        octets[k] = static_cast<unsigned char>(valeur >> (8 * k));
    t.Mets(octets, nbOctets);
}

// The sorted distinct words of a list, compiled; the compiler gives each its
// number.
struct Automate {
    std::vector<std::u16string> mots; // sorted, distinct
    std::unique_ptr<nbk::CompilateurAutomateAcycliqueMin> compilateur;
    std::vector<uint32_t> noPourIndex; // automaton number of mots[i]

    // The list must already be sorted by UTF-16 unit and free of duplicates: nothing here sorts
    // it, and Index searches it by halves.
    explicit Automate(std::vector<std::u16string> liste) : mots(std::move(liste))
    {
        nbk::ListeT<nbk::ChaineN> chaines(mots.size() ? mots.size() : 1);
        for (std::u16string const &m : mots)
            chaines.Ajoute(nbk::ChaineN(std::u16string_view(m)));
        compilateur = std::make_unique<nbk::CompilateurAutomateAcycliqueMin>(std::move(chaines));
        noPourIndex.reserve(mots.size());
        // Numbers exist only once the compiler has the whole list, hence this second pass. A
        // word's number need not equal its index in mots, and noPourIndex translates one into the
        // other.
        for (std::u16string const &m : mots) {
            uint64_t const no = compilateur->NoPourMot(nbk::ChaineN(std::u16string_view(m)));
            // Construis uses these numbers as indexes into a table of mots.size() elements, so a
            // number outside that range has to stop the build here.
            if (no >= mots.size())
                Refuse(u"Erreur interne", u"Un mot du lexique n’a pas de numéro.");
            noPourIndex.push_back(static_cast<uint32_t>(no));
        }
    }

    // Goes from a word handed back by the compiler to its position in mots, by binary search.
    // lower_bound yields the first word not less than the one sought, so equality still has to be
    // tested.
    std::size_t Index(nbk::ChaineN const &mot) const
    {
        std::u16string_view const v = mot.Prete();
        auto const it = std::lower_bound(mots.begin(), mots.end(), v,
                                         [](std::u16string const &a, std::u16string_view b) { return a < b; });
        if (it == mots.end() || *it != v)
            Refuse(u"Erreur interne", u"Le compilateur rend un mot absent de la liste.");
        return static_cast<std::size_t>(it - mots.begin());
    }
};

// Writes each form's record: its class, then its readings.
class SerialiseurFormes : public nbk::CompilateurAutomateAcycliqueMin::SerialiseurAutomate {
public:
    // The order of the members is the sort order of a form's readings, through the defaulted
    // comparison. Moving a member would change the order in which readings are written.
    struct Lecture {
        uint32_t lemme;
        uint32_t categorie;
        uint32_t traits;
        uint32_t region;
        auto operator<=>(Lecture const &) const = default;
    };
    // Held by reference: the Automate must outlive the serialiser.
    Automate const &formes;
    std::vector<std::vector<Lecture>> lectures; // by form index
    std::vector<uint8_t> classes;               // by form index

    explicit SerialiseurFormes(Automate const &f) : formes(f) {}

    // Returns the position where the record starts, so it is taken before anything is written.
    // Both lectures and classes must be filled for every form before the automaton is laid out.
    uint64_t SerialiseMot(nbk::FluxSortie &flux, nbk::ChaineN const &mot) override
    {
        std::size_t const i = formes.Index(mot);
        uint64_t const debut = flux.DonnePosition();
        std::vector<Lecture> const &l = lectures[i];
        // The leading number counts the items that follow it, class included: a form with 2
        // readings writes 1 + 4 × 2 = 9, then its class, then 8 values.
        nbk::SerialiseurVarElias::Ecris(flux, 1 + uint64_t(kNbItemsLecture) * l.size());
        nbk::SerialiseurVarElias::Ecris(flux, classes[i]);
        for (Lecture const &x : l) {
            nbk::SerialiseurVarElias::Ecris(flux, x.lemme);
            nbk::SerialiseurVarElias::Ecris(flux, x.categorie);
            nbk::SerialiseurVarElias::Ecris(flux, x.traits);
            nbk::SerialiseurVarElias::Ecris(flux, x.region);
        }
        return debut;
    }
};

// Writes each lemma's record: the numbers of its forms, ascending.
class SerialiseurLemmes : public nbk::CompilateurAutomateAcycliqueMin::SerialiseurAutomate {
public:
    Automate const &lemmes;
    // Holds automaton numbers of forms, not their indexes in the sorted list.
    std::vector<std::vector<uint32_t>> formes; // by lemma index

    explicit SerialiseurLemmes(Automate const &l) : lemmes(l) {}

    uint64_t SerialiseMot(nbk::FluxSortie &flux, nbk::ChaineN const &mot) override
    {
        std::size_t const i = lemmes.Index(mot);
        uint64_t const debut = flux.DonnePosition();
        std::vector<uint32_t> const &nos = formes[i];
        // The count comes first, then the numbers as they are, not as differences: forms 3 and 7
        // are written 2, 3, 7.
        nbk::SerialiseurVarElias::Ecris(flux, nos.size());
        for (uint32_t no : nos)
            nbk::SerialiseurVarElias::Ecris(flux, no);
        return debut;
    }
};

} // namespace

EcrivainLexique::EcrivainLexique(std::string_view langue_) : langue(langue_)
{
    if (langue.empty() || langue.size() > kTailleLangue ||
        !std::all_of(langue.begin(), langue.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
        Refuse(u"Langue non valide", u"La langue d’un lexique s’écrit de 1 à 4 lettres ASCII.");
}

// Both checks come before the push_back, so a refused reading leaves the collection unchanged.
void EcrivainLexique::Ajoute(EntreeLexique entree)
{
    if (!CorrecteCommeMot(entree.forme) || !CorrecteCommeMot(entree.lemme))
        Refuse(u"Entrée non valide", u"Forme ou lemme vide, trop long ou avec un caractère NUL.");
    if (static_cast<uint32_t>(entree.categorie) >= kNbCategories || static_cast<uint32_t>(entree.region) >= kNbRegions ||
        (entree.traits & ~traits::kTous) != 0)
        Refuse(u"Entrée non valide", u"Catégorie, région ou trait hors du vocabulaire.");
    entrees.push_back(std::move(entree));
}

void EcrivainLexique::AjouteProprietesVerbe(std::u16string const &lemme, uint16_t proprietes)
{
    if ((proprietes & ~proprietes::kToutes) != 0)
        Refuse(u"Propriétés non valides", u"Propriétés de verbe hors du vocabulaire.");
    // A lemma met for the first time starts from 0, and later calls add bits: 0x1 then 0x4 gives
    // 0x5. The lemma need not have a reading yet, since the two are matched only in Construis.
    proprietesVerbes[lemme] = static_cast<uint16_t>(proprietesVerbes[lemme] | proprietes);
}

// Sorts entrees in place and removes duplicates but does not empty it, so readings added
// afterwards join the earlier ones in the next call.
nbk::TamponMemoire EcrivainLexique::Construis()
{
    // The key covers all five fields, which brings equal readings side by side as std::unique
    // requires. The form comes first so that the readings of one form are contiguous.
    auto const cle = [](EntreeLexique const &e) {
        return std::tie(e.forme, e.lemme, e.categorie, e.traits, e.region);
    };
    std::sort(entrees.begin(), entrees.end(), [&](auto const &a, auto const &b) { return cle(a) < cle(b); });
    entrees.erase(std::unique(entrees.begin(), entrees.end()), entrees.end());
    // The header stores this count on 4 bytes. The limit also bounds the numbers of forms and
    // lemmas, since neither list can be longer than the readings.
    if (entrees.size() > 0xFFFFFFFFull)
        Refuse(u"Lexique trop grand", u"Le lexique compte plus de 4 294 967 295 lectures.");

    std::vector<std::u16string> listeFormes, listeLemmes;
    // Forms arrive sorted, so comparing with the last one kept is enough to drop repeats. Lemmas
    // arrive in no useful order and need their own sort below.
    for (EntreeLexique const &e : entrees) {
        if (listeFormes.empty() || listeFormes.back() != e.forme)
            listeFormes.push_back(e.forme);
        listeLemmes.push_back(e.lemme);
    }
    std::sort(listeLemmes.begin(), listeLemmes.end());
    listeLemmes.erase(std::unique(listeLemmes.begin(), listeLemmes.end()), listeLemmes.end());

    Automate formes(std::move(listeFormes));
    Automate lemmes(std::move(listeLemmes));
    SerialiseurFormes serialFormes(formes);
    SerialiseurLemmes serialLemmes(lemmes);
    serialFormes.lectures.resize(formes.mots.size());
    serialFormes.classes.resize(formes.mots.size());
    serialLemmes.formes.resize(lemmes.mots.size());

    std::size_t iForme = 0;
    for (EntreeLexique const &e : entrees) {
        // Readings and formes.mots follow the same order and every form is in the list, so the
        // index only moves forward and stops before the end.
        while (formes.mots[iForme] != e.forme)
            ++iForme;
        // No test for absence is needed: listeLemmes was built from these same readings.
        auto const itLemme = std::lower_bound(lemmes.mots.begin(), lemmes.mots.end(), e.lemme);
        std::size_t const iLemme = static_cast<std::size_t>(itLemme - lemmes.mots.begin());
        serialFormes.lectures[iForme].push_back({lemmes.noPourIndex[iLemme], static_cast<uint32_t>(e.categorie),
                                                 e.traits, static_cast<uint32_t>(e.region)});
        // A form that is both noun and verb of one lemma is added twice here; the pass below turns
        // 4, 2, 4 into 2, 4.
        serialLemmes.formes[iLemme].push_back(formes.noPourIndex[iForme]);
    }
    // Readings in a fixed order (by lemma number, then category, features and
    // region), forms of a lemma ascending and once each.
    for (auto &l : serialFormes.lectures)
        std::sort(l.begin(), l.end());
    for (auto &nos : serialLemmes.formes) {
        std::sort(nos.begin(), nos.end());
        nos.erase(std::unique(nos.begin(), nos.end()), nos.end());
    }
    for (std::size_t i = 0; i < formes.mots.size(); ++i)
        serialFormes.classes[i] = classe ? std::min(classe(formes.mots[i]), kClasseFrequenceMax) : uint8_t(0);

    // Sections are built apart because the header, written first, needs their sizes.
    nbk::TamponMemoire sectionFormes(1 << 16), sectionLemmes(1 << 16);
    formes.compilateur->FormeCompactay(sectionFormes, &serialFormes);
    lemmes.compilateur->FormeCompactay(sectionLemmes, &serialLemmes);

    // The entries: every (lemma number, category) of the readings, in that
    // order, numbered from 1; a verb entry with the properties of its lemma.
    struct EntreeSection {
        uint32_t lemme;
        uint32_t categorie;
        uint16_t proprietes;
    };
    std::vector<EntreeSection> sectionEntrees;
    {
        std::vector<std::pair<uint32_t, uint32_t>> paires;
        std::vector<uint16_t> proprietesParLemme(lemmes.mots.size(), 0);
        // Inverse of noPourIndex: readings carry lemma numbers while properties are kept by index.
        // If the word at index 0 has number 2, indexParNo[2] is 0.
        std::vector<uint32_t> indexParNo(lemmes.mots.size(), 0);
        for (std::size_t i = 0; i < lemmes.mots.size(); ++i) {
            indexParNo[lemmes.noPourIndex[i]] = static_cast<uint32_t>(i);
            auto const p = proprietesVerbes.find(lemmes.mots[i]);
            if (p != proprietesVerbes.end())
                proprietesParLemme[i] = p->second;
        }
        // Several forms of a lemma give the same pair, for instance one per inflected verb form,
        // hence the sort and the removal of repeats.
        for (auto const &l : serialFormes.lectures)
            for (auto const &r : l)
                paires.emplace_back(r.lemme, r.categorie);
        std::sort(paires.begin(), paires.end());
        paires.erase(std::unique(paires.begin(), paires.end()), paires.end());
        nbVerbesProprietes = 0;
        for (auto const &[lemme, categorie] : paires) {
            // Other categories of the same lemma get 0 even when the lemma has properties. A lemma
            // that is both verb and auxiliary has two entries, and both count in
            // nbVerbesProprietes.
            bool const verbe = categorie == uint32_t(Categorie::Verbe) || categorie == uint32_t(Categorie::Auxiliaire);
            uint16_t const p = verbe ? proprietesParLemme[indexParNo[lemme]] : uint16_t(0);
            if (p != 0)
                ++nbVerbesProprietes;
            sectionEntrees.push_back({lemme, categorie, p});
        }
    }

    uint64_t const tailleEntrees = sectionEntrees.size() * kTailleEntree;
    nbk::TamponMemoire fichier(kTailleEnteteEntrees + sectionFormes.Taille() + sectionLemmes.Taille() + tailleEntrees);
    unsigned char magique[4] = {kMagique[0], kMagique[1], kMagique[2], kMagique[3]};
    fichier.Mets(magique, 4);
    Mets(fichier, kVersionMajeure, 2);
    Mets(fichier, kVersionMineure, 2);
    // Zero-filled, so a shorter code is padded: "fr" gives 'f', 'r', 0, 0.
    unsigned char codeLangue[kTailleLangue] = {};
    for (std::size_t i = 0; i < kTailleLangue && i < langue.size(); ++i)
        codeLangue[i] = static_cast<unsigned char>(langue[i]);
    fichier.Mets(codeLangue, kTailleLangue);
    Mets(fichier, entrees.size(), 4);
    // Positions count from the start of the file. The header takes 4 + 2 + 2 + 4 + 4 bytes, then
    // six 8-byte fields, 64 in all. With sections of 100 and 50 bytes, forms start at 64, lemmas
    // at 164 and entries at 214.
    uint64_t const positionFormes = kTailleEnteteEntrees;
    uint64_t const positionLemmes = positionFormes + sectionFormes.Taille();
    uint64_t const positionEntrees = positionLemmes + sectionLemmes.Taille();
    Mets(fichier, positionFormes, 8);
    Mets(fichier, sectionFormes.Taille(), 8);
    Mets(fichier, positionLemmes, 8);
    Mets(fichier, sectionLemmes.Taille(), 8);
    Mets(fichier, positionEntrees, 8);
    Mets(fichier, tailleEntrees, 8);
    // The sections must follow in the order used to compute the positions above, with nothing
    // between them.
    fichier.Mets(sectionFormes.PreteDonneesBrutes(), sectionFormes.Taille());
    fichier.Mets(sectionLemmes.PreteDonneesBrutes(), sectionLemmes.Taille());
    // Each turn must write exactly kTailleEntree bytes (4 + 1 + 1 + 2), as tailleEntrees is
    // computed from it. An entry's number is not stored: it is its rank, from 1.
    for (EntreeSection const &e : sectionEntrees) {
        Mets(fichier, e.lemme, 4);
        Mets(fichier, e.categorie, 1);
        Mets(fichier, 0, 1);
        Mets(fichier, e.proprietes, 2);
    }

    nbEntrees = sectionEntrees.size();
    nbFormes = formes.mots.size();
    nbLemmes = lemmes.mots.size();
    nbLectures = entrees.size();
    return fichier;
}

void EcrivainLexique::EcrisFichier(QString const &chemin)
{
    // Built before the file is opened, so a refused lexicon never touches the disk.
    nbk::TamponMemoire octets = Construis();
    QSaveFile fichier(chemin);
    auto const taille = static_cast<qint64>(octets.Taille());
    // A short write counts as a failure. Only commit replaces the target; when an earlier step
    // fails, the QSaveFile is destroyed uncommitted and its temporary file is dropped.
    if (!fichier.open(QIODevice::WriteOnly) ||
        fichier.write(reinterpret_cast<char const *>(octets.PreteDonneesBrutes()), taille) != taille ||
        !fichier.commit())
        throw nbk::exceptions::Exception(UniChaine(std::u16string_view(u"Écriture impossible")),
                                         UniChaine(chemin + QStringLiteral(" : ") + fichier.errorString()));
}

} // namespace lexique
