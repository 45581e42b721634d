// The advanced search over one personal dictionary: each simple criterion
// answered from the index of forms and the entries, and the pairs of a query
// turned into form infos. It reads the criteria, so it lives with them.

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/DicoPerso_p.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/types/DelegueInterruptionRecherche.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "libparlance/text/RechercheJokers.h"
#include "libparlance/text/ResultatAyantCommeTraduction.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ExecuteRequete.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace rdico {

namespace {

using Index = nbk::TableChaine<nbk::ListeC<unsigned int>>;
using TableOptionsRA = nbk::TableTriee<UniChaine, uint64_t>;

// Answers one simple criterion of an advanced search over the dictionary's entries, and turns the
// pairs a whole query leaves into form infos. A pair joins an entry's identifier with a key:
// kFormeCanonique for the entry itself, or a key from CleFlexion for one of its inflected forms.
// ExecuteRequeteSimple appends such pairs to the container it is given, and
// DonneMotsAvecRechercheAvancee runs a query, then decodes each pair back into a form. Both hold
// the dictionary's lock while they read motsCanoniques. The position packed into a key means
// something only against the same list of inflected forms, so encoding and decoding must count
// positions the same way.
constexpr uint64_t kFormeCanonique = PaireNoFormeNoMot::kCleNonResolue;

uint64_t OptionRA(TableOptionsRA const &options, UniChaine const &cle)
{
    // An option missing from the table reads as 0, so callers cannot tell it from one stored as 0.
    uint64_t const *v = options.DonneValeur(cle);
    return v != nullptr ? *v : 0;
}

// The index flags of the options (the prefix mode filters results, it does
// not change what the index finds).
uint64_t DrapeauxIndexRA(TableOptionsRA const &options)
{
    return OptionsAutomateDicoPerso(options) & ~uint64_t(nbk::TableChaineNoyau::kRecherchePartout);
}

PaireNoFormeNoMot Paire(uint64_t cle, unsigned int ident)
{
    return PaireNoFormeNoMot(cle, 0, PaireNoFormeNoMot::kIndiceDefaut, ident);
}

// The key of the entry's inflected form k.
uint64_t CleFlexion(unsigned int ident, uint64_t k)
{
    // The identifier fills the low 32 bits and the position sits in bits 40 to 47: entry 5 with k
    // = 2 gives 0x20000000005. DonneMotsAvecRechercheAvancee undoes this with a shift by 40 and
    // the same mask, so the two must change together.
    return uint64_t(ident) | ((k & 0xFF) << 40);
}

bool CompareNombre(eOperateurClef operateur, int64_t nombre, int64_t valeur)
{
    // The counted number is the left operand: with kInferieur, 4 against 5 is accepted and 5
    // against 5 is not. An operator without a case of its own compares for equality.
    switch (operateur) {
    case eOperateurClef::kInferieur:
        return nombre < valeur;
    case eOperateurClef::kInferieurOuEgal:
        return nombre <= valeur;
    case eOperateurClef::kSuperieurOuEgal:
        return nombre >= valeur;
    case eOperateurClef::kSuperieur:
        return nombre > valeur;
    case eOperateurClef::kDifferent:
        return nombre != valeur;
    default:
        return nombre == valeur;
    }
}

} // namespace

void RechercheDicoPerso::DonneListePaireNoFormeNoMotPourNo(nbk::ChaineN const &forme,
                                                           nbk::ListeC<unsigned int> const &idents,
                                                           ConteneurPaireNoFormeNoMot &conteneur) const
{
    for (unsigned int ident : idents) {
        // The index gives identifiers, and one with no entry behind it, or a null one, is passed
        // over.
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *entree = motsCanoniques.DonneValeur(ident);
        if (entree == nullptr || !*entree)
            continue;
        nbk::ListeC<uint64_t> positions;
        (*entree)->DonneIndexFlexions(forme, positions);
        // A form found at no position among the inflected forms yields a single pair for the entry
        // itself. Otherwise there is one pair per position, so a spelling that fills positions 0
        // and 3 gives two pairs for the same word.
        if (positions.EstVide())
            conteneur.Ajoute(Paire(kFormeCanonique, ident));
        for (uint64_t k : positions)
            conteneur.Ajoute(Paire(CleFlexion(ident, k), ident));
    }
}

void RechercheDicoPerso::ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere,
                                              ConteneurPaireNoFormeNoMot &conteneur,
                                              DelegueInterruptionRecherche *interruption)
{
    if (interruption != nullptr && interruption->DoitInterrompre())
        return;
    // A set's shape (forms or words) is judged by its first pair, and the
    // entries' identifiers, which order the walks below, are drawn at random:
    // the pairs this criterion adds go out in one order, those with a form
    // first, so that one query gives the same forms at every run.
    struct Ordonne {
        ConteneurPaireNoFormeNoMot &conteneur;
        // The container may already hold pairs when the criterion starts. This size marks where
        // the new ones begin, and the sort leaves everything before it alone.
        uint64_t const debut;
        // Sorting in a destructor covers each return below without repeating the call. The lock is
        // declared after this object and so is destroyed first: the sort runs with the lock
        // already released and may touch nothing but the container.
        ~Ordonne()
        {
            PaireNoFormeNoMot *d = conteneur.Paires().Donnees();
            uint64_t const n = conteneur.Paires().Taille();
            if (n <= debut)
                return;
            std::sort(d + debut, d + n, [](PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b) {
                // false sorts before true, which puts the pairs that have a form ahead of those
                // without. The key, word number and index then settle the order.
                return std::tuple(a.EstSansForme(), a.Cle(), a.noMot, a.indice) <
                       std::tuple(b.EstSansForme(), b.Cle(), b.noMot, b.indice);
            });
        }
    } const ordonne{conteneur, conteneur.Paires().Taille()};
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    UniChaine const &ident = critere.Ident();
    ValeurRechercheAvancee const &attendu = critere.Parametre(kParametreResultatAttendu);
    UniChaine const &operateur = critere.Parametre(kParametreOperateur).ValeurChaine();
    ValeurRechercheAvancee const &valeurOptions = critere.Parametre(kParametreOptionsRecherche);
    TableOptionsRA const &options = valeurOptions.ValeurOptionsRecherche();

    if (ident.Egal(kCritereMot)) {
        nbk::ChaineN texte(std::u16string_view(attendu.ValeurChaine().Texte()));
        // An empty text selects nothing under any operator, a negative one included: it does not
        // turn into "every word".
        if (texte.EstVide())
            return;
        if (operateur.Egal(kOperateurAnagramme)) {
            nbk::TableChaineNoyau::_OptionRecherche o;
            o.drapeaux = DrapeauxIndexRA(options) | 0x6;
            // Keeps the low byte of the option, so 300 becomes 44 and 256 becomes 0. The cap of 2
            // on the optional counts comes after this cut; the obligatory counts have no cap.
            auto compte = [&](UniChaine const &cle) { return static_cast<uint8_t>(OptionRA(options, cle) & 0xFF); };
            // A personal dictionary is small: a wider allowance would make
            // every short word an anagram of the search.
            o.nbCarsASauter = std::min<uint8_t>(compte(NbDeCaracteresAEnleverOptionnel), 2);
            o.nbLettresPeutAjouter = std::min<uint8_t>(compte(NbDeCaracteresAAjouterOptionnel), 2);
            o.nbLettresAAjouter = compte(NbDeCaracteresAAjouterObligatoire);
            o.nbConsonnesAAjouter = compte(NbDeConsonnesAAjouterObligatoire);
            o.nbVoyellesAAjouter = compte(NbDeVoyellesAAjouterObligatoire);
            // The four characters skipped here are not letters to rearrange: "ma?s" is searched as
            // the letters "mas". A text made of nothing else ends the search just below.
            std::u16string lettres;
            for (char16_t c : texte)
                if (c != u'&' && c != u'#' && c != u'?' && c != u'_')
                    lettres.push_back(c);
            if (lettres.empty())
                return;
            Index::ListeFormes trouvees;
            index.FormesPourAnagrammes(nbk::ChaineN(std::u16string_view(lettres)), o, 0, trouvees);
            for (Index::_Forme const &f : trouvees)
                DonneListePaireNoFormeNoMotPourNo(f.forme, f.valeur, conteneur);
            return;
        }
        bool negatif = false;
        std::vector<MotifJoker> motifs;
        // One text can give several patterns, and the helper reports through negatif whether the
        // operator asks for the forms that do not match. The lookups are the same either way; the
        // flag matters once they are done.
        DonneMotifsRechercheJokersPourOperateur(texte, operateur, options, motifs, &negatif);
        // With a null options value no flag is taken from the table, but 0x4 is still set.
        uint64_t const drapeaux = (valeurOptions.EstNulle() ? 0 : DrapeauxIndexRA(options)) | 0x4;
        uint64_t const maximum = ~uint64_t(0);
        Index::ListeFormes trouvees;
        for (MotifJoker const &m : motifs) {
            Index::ListeFormes fraiches;
            // Patterns marked simple go through the plain index lookup, the others through the
            // joker lookup. Both fill the same kind of list, so the merge below treats them alike.
            if (m.simple) {
                nbk::TableChaineNoyau::_OptionRecherche o;
                o.drapeaux = drapeaux;
                index.FormesPour(m.motif, o, maximum, fraiches, nullptr, 0, nbk::ChaineN());
            } else {
                index.FormesPourJoker(m.motif, drapeaux, maximum, fraiches);
            }
            // Two patterns can find the same form. Without this test its pairs would be added once
            // per pattern. Each new form is compared with those already kept, a cost that grows
            // with the square of the number found.
            for (Index::_Forme &f : fraiches)
                if (std::none_of(trouvees.begin(), trouvees.end(), [&](Index::_Forme const &t) {
                        return t.forme == f.forme && t.valeur == f.valeur;
                    }))
                    trouvees.push_back(std::move(f));
        }
        if (!negatif) {
            for (Index::_Forme const &f : trouvees)
                DonneListePaireNoFormeNoMotPourNo(f.forme, f.valeur, conteneur);
            return;
        }
        // For a negative operator the matches become the set to leave out, and every entry is
        // walked instead of the index results. Exclusion goes by the text of the form, so a
        // spelling shared by two entries is left out of both.
        std::unordered_set<std::u16string> exclues;
        for (Index::_Forme const &f : trouvees)
            exclues.emplace(f.forme.Prete());
        auto const exclue = [&](nbk::ChaineN const &forme) { return exclues.count(std::u16string(forme.Prete())) != 0; };
        for (auto const &[id, entree] : motsCanoniques) {
            if (!entree)
                continue;
            // An entry with no inflected forms is judged on its own form. One that has some is
            // judged form by form, so it may come back with part of them.
            if (entree->FormesFlechies().EstVide()) {
                if (!exclue(entree->Forme()))
                    conteneur.Ajoute(Paire(kFormeCanonique, id));
                continue;
            }
            uint64_t k = 0;
            for (InfoFormeFlechieDicoPerso const &flexion : entree->FormesFlechies()) {
                if (!exclue(flexion.Forme()))
                    conteneur.Ajoute(Paire(CleFlexion(id, k), id));
                // The position advances for excluded forms too, since the key names a place in the
                // full list. If the form at 0 is excluded, the next one must still get k = 1.
                ++k;
            }
        }
        return;
    }

    if (ident.Egal(kCritereCategorieGrammaticale)) {
        uint32_t const cherchee = IdentCategorieGrammaticaleAEnumCategorieGrammaticale(attendu.ValeurChaine());
        bool const difference = operateur.Egal(kOperateurNEstPas);
        for (auto const &[id, entree] : motsCanoniques) {
            if (!entree)
                continue;
            bool trouvee = false;
            uint32_t const categorie = entree->IdentCategorieRAPourMot(&trouvee);
            // The operator flips the comparison: for equal categories, (true) != true is false, so
            // "is not" drops the entry. An entry for which no category was found is returned by
            // neither operator.
            if (trouvee && (categorie == cherchee) != difference)
                conteneur.Ajoute(Paire(kFormeCanonique, id));
        }
        return;
    }

    if (ident.Egal(kCritereNombreDeLettres)) {
        int64_t const n = attendu.ValeurNombre();
        eOperateurClef const op = OperateurNombreClefTriesPourOp(critere.Parametre(kParametreOperateur));
        auto const accepte = [&](nbk::ChaineN const &forme) {
            return CompareNombre(op, static_cast<int64_t>(CompteNombreLettresPourRA(forme, false)), n);
        };
        for (auto const &[id, entree] : motsCanoniques) {
            if (!entree)
                continue;
            // Same split as for the negative text search: the entry's own form counts when there
            // are no inflected ones, otherwise each inflected form is measured and keyed by its
            // position.
            if (entree->FormesFlechies().EstVide()) {
                if (accepte(entree->Forme()))
                    conteneur.Ajoute(Paire(kFormeCanonique, id));
                continue;
            }
            uint64_t k = 0;
            for (InfoFormeFlechieDicoPerso const &flexion : entree->FormesFlechies()) {
                if (accepte(flexion.Forme()))
                    conteneur.Ajoute(Paire(CleFlexion(id, k), id));
                ++k;
            }
        }
        return;
    }

    if (ident.Egal(kCritereTraduction)) {
        if (attendu.EstNulle())
            return;
        // The word looked for is named by its dictionary and its number there, not by its text.
        // The number is passed on with each pair below, next to the criterion's identifier.
        std::pair<nbk::ChaineN, unsigned int> const cle(attendu.ValeurIdentDico(), attendu.ValeurNoMot());
        nbk::ListeT<ResultatAyantCommeTraduction> resultats;
        _DonneMotsAyantCommeTraduction(cle, resultats, interruption);
        for (ResultatAyantCommeTraduction const &r : resultats)
            if (r.forme)
                InsereUniqueTrie(conteneur, Paire(kFormeCanonique, r.forme->DonneNoMot()), critere.IDCritere(),
                                 cle.second);
        return;
    }
    // Gender, number, reformed spelling and the criteria a personal
    // dictionary holds nothing for select nothing here.
}

void RechercheDicoPerso::DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                                       TableOptions const &options, ListeInfoFormes &resultats,
                                                       DelegueInterruptionRecherche *delegue)
{
    // Taken before the query runs and held to the end, so the entries the pairs name are looked up
    // under the same hold as the one they were found under.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    ConteneurPaireNoFormeNoMot conteneur(nullptr, std::make_shared<ListeInfoPaireNoFormeNoMot>());
    ExecuteRequete(critere, this, conteneur, delegue);
    resultats.Vide();
    uint64_t const *bits = options.DonneValeur(BitsLanguesActives);
    // Without the option, the mask is 6, binary 110: bits 1 and 2, which the language loop below
    // reads as l = 1 and l = 2.
    uint32_t const masque = bits != nullptr ? static_cast<uint32_t>(*bits) : 6;
    ConteneurPaireNoFormeNoMot::ListePaires const &paires = conteneur.Paires();
    for (uint64_t i = 0; i < paires.Taille(); ++i) {
        PaireNoFormeNoMot const &p = paires[i];
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *trouvee = motsCanoniques.DonneValeur(p.noMot);
        if (trouvee == nullptr || !*trouvee || ((*trouvee)->Langue() & masque) == 0)
            continue;
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree = *trouvee;
        nbk::ChaineN forme;
        InfoFormeFlechieDicoPerso const *flexion = nullptr;
        // No position reaches this value, so it stands for "no inflected form wanted" and the walk
        // below ends with flexion null.
        uint64_t voulue = ~uint64_t(0);
        if (p.Cle() == kFormeCanonique) {
            forme = entree->Forme();
            nbk::ListeC<uint64_t> positions;
            // A pair for the entry itself still looks for its canonical form among the inflected
            // ones. When it is there, the first position is used and the factory receives that
            // inflected form; when it is not, flexion stays null and the form alone is passed.
            entree->DonneIndexFlexions(forme, positions);
            if (!positions.EstVide())
                voulue = *positions.begin();
        } else {
            voulue = (p.Cle() >> 40) & 0xFF;
        }
        uint64_t k = 0;
        for (InfoFormeFlechieDicoPerso const &f : entree->FormesFlechies()) {
            if (k++ == voulue) {
                flexion = &f;
                break;
            }
        }
        if (p.Cle() != kFormeCanonique) {
            // A key naming an inflected form the entry no longer has.
            if (flexion == nullptr)
                continue;
            forme = flexion->Forme();
        }
        // One result per language both the entry and the query have: a French
        // entry is no English result, whatever the factory would make of it.
        uint32_t const langues = entree->Langue() & masque;
        // Bit l of the mask stands for language number l. An entry with Langue() 2 under a mask of
        // 6 leaves 2, so a single info is asked for, with l = 1.
        for (uint32_t l = 0; l < 4; ++l) {
            if ((langues & (uint32_t(1) << l)) == 0)
                continue;
            std::shared_ptr<InfoFormeDico> info = creation->CreeInfoFormeDicoPourFlexion(l, entree, forme, flexion);
            if (!info)
                continue;
            // The dictionary's identifier is set before EstAcceptee so that the filter judges an
            // info that already carries it.
            info->MetsIdentDico(Ident());
            if (info->EstAcceptee(contexte, 0, options, nbk::kChaineNNulle))
                resultats.Ajoute(std::move(info));
        }
    }
}

} // namespace rdico
