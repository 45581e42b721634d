/*
 * Collects the outcome of a dictionary import and turns it into sentences and listings for the
 * user. The importer calls one Ajout method per line; each raises the processed total along with
 * its own counter, and rejected or changed lines also keep their text under their kind. The totals
 * are derived from the per-kind counters on demand, with EstUneErrRecuperable and
 * EstUneErrLigneInconnue deciding which kinds they cover. The sentence methods read those totals
 * and take their language and number format from the context. Vide returns the report to its empty
 * state before another import.
 */
#include "libparlance/personal/ResultatImportationDicoPerso.h"

#include <initializer_list>
#include <string>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/FormatPositionnel.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

constexpr char const kLing[] = "Ling";
constexpr char const kCommentaire[] = "Message affiché pour montrer les résultat d’une importation au dico perso";

// The comment argument defaults to the general note on import results; messages that need another
// note, or none, pass their own.
ChaineLocalisable Message(char const *texte, char const *commentaire = kCommentaire)
{
    return ChaineLocalisable(texte, commentaire, kLing);
}

// The count in the context's number format.
std::string Nombre(ContextePerso const &contexte, int n)
{
    return to_string(UniChaine::DonneNombreFormatay(contexte.DonneLocale(), n));
}

// The texts carry accents and typographic apostrophes, so the encoding is stated rather than left
// to a default.
nbk::ChaineN N(std::string const &utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

} // namespace

ResultatImportationDicoPerso::ResultatImportationDicoPerso()
{
    Vide();
}

ResultatImportationDicoPerso::ResultatImportationDicoPerso(ResultatImportationDicoPerso const &) = default;
ResultatImportationDicoPerso &ResultatImportationDicoPerso::operator=(ResultatImportationDicoPerso const &) = default;
ResultatImportationDicoPerso::~ResultatImportationDicoPerso() = default;

// The members first take their default values, then the move assignment fills them, so both kinds
// of move share one set of rules.
ResultatImportationDicoPerso::ResultatImportationDicoPerso(ResultatImportationDicoPerso &&autre) noexcept
{
    *this = std::move(autre);
}

ResultatImportationDicoPerso &ResultatImportationDicoPerso::operator=(ResultatImportationDicoPerso &&autre) noexcept
{
    // Without this test, moving a report onto itself would erase its own lines and refusal
    // sentence in the clearing steps below.
    if (this != &autre) {
        nbLignesTraitees = autre.nbLignesTraitees;
        nbLignesIgnorees = autre.nbLignesIgnorees;
        nbMotsAjoutes = autre.nbMotsAjoutes;
        nbErr = autre.nbErr;
        commentaireContientInfoLangue = autre.commentaireContientInfoLangue;
        erreurDocument = std::move(autre.erreurDocument);
        // A moved-from string has no promised content, so it is reset explicitly and the source no
        // longer reads as a refused document. The source's counters are not reset: call Vide
        // before filling it again.
        autre.erreurDocument = nbk::ChaineN();
        for (int i = 0; i < kNbTypesErr; ++i) {
            lignesErr[i] = std::move(autre.lignesErr[i]);
            autre.lignesErr[i].Vide();
        }
    }
    return *this;
}

// Also clears the refusal sentence and the language flag; a leftover sentence would make the next
// import look refused.
void ResultatImportationDicoPerso::Vide()
{
    nbLignesTraitees = nbLignesIgnorees = nbMotsAjoutes = 0;
    nbErr.fill(0);
    commentaireContientInfoLangue = false;
    erreurDocument = nbk::ChaineN();
    for (auto &lignes : lignesErr)
        lignes.Vide();
}

// An ignored line counts as processed but appears in no other total. One ignored, two added and
// one modified line give 4 processed and 3 added words.
void ResultatImportationDicoPerso::AjoutLigneIgnoree()
{
    ++nbLignesIgnorees;
    ++nbLignesTraitees;
}

void ResultatImportationDicoPerso::AjoutLigneMotAjoutay()
{
    ++nbMotsAjoutes;
    ++nbLignesTraitees;
}

void ResultatImportationDicoPerso::AjoutLigneMotErr(eTypeErrImportationDicoPerso type, nbk::ChaineN const &ligne)
{
    ++nbLignesTraitees;
    // at() throws std::out_of_range for a kind outside 0 to 7. The counter and the list of the
    // same kind grow together, so the count matches the number of stored lines.
    ++nbErr.at(type);
    lignesErr.at(type).Ajoute(ligne);
}

int ResultatImportationDicoPerso::DonneNbDeLignesErr(eTypeErrImportationDicoPerso type) const
{
    return nbErr.at(type);
}

// True for a refused document even when no line was counted. A modified line also counts here,
// although its word was added.
bool ResultatImportationDicoPerso::ADesErreurs() const
{
    if (DocumentRefuse())
        return true;
    for (int n : nbErr)
        if (n > 0)
            return true;
    return false;
}

int ResultatImportationDicoPerso::DonneNbDeMotsAjoutes() const
{
    // nbMotsAjoutes holds only the words added unchanged. With 5 of those and 2 modified lines,
    // the answer is 7.
    return nbMotsAjoutes + DonneNbTotalDeLignesErrRecuperay();
}

int ResultatImportationDicoPerso::DonneNbTotalDeLignesErrRecuperay() const
{
    int total = 0;
    for (int i = 0; i < kNbTypesErr; ++i)
        if (EstUneErrRecuperable(eTypeErrImportationDicoPerso(i)))
            total += nbErr[i];
    return total;
}

int ResultatImportationDicoPerso::DonneNbTotalDeLignesInconnues() const
{
    int total = 0;
    for (int i = 0; i < kNbTypesErr; ++i)
        if (EstUneErrLigneInconnue(eTypeErrImportationDicoPerso(i)))
            total += nbErr[i];
    return total;
}

// ErrMotModifie is the one kind whose word still enters the dictionary. Changing this test shifts
// the added-word total and its sentence.
bool ResultatImportationDicoPerso::EstUneErrRecuperable(eTypeErrImportationDicoPerso type)
{
    return type == ErrMotModifie;
}

// Covers the kinds that EstUneErrRecuperable leaves out, so each of the eight falls on exactly one
// side. The range test also turns away integers cast to the enum that name no kind.
bool ResultatImportationDicoPerso::EstUneErrLigneInconnue(eTypeErrImportationDicoPerso type)
{
    return type >= 0 && type < kNbTypesErr && type != ErrMotModifie;
}

nbk::ChaineN ResultatImportationDicoPerso::DonneLignesErr(eTypeErrImportationDicoPerso type) const
{
    nbk::ChaineN lignes;
    for (nbk::ChaineN const &ligne : lignesErr.at(type)) {
        lignes += ligne;
        // The last line gets its line feed too, so blocks of several kinds can be joined without
        // running two lines together.
        lignes += nbk::ChaineN(u"\n");
    }
    return lignes;
}

nbk::ChaineN ResultatImportationDicoPerso::DonneLignesInconnues() const
{
    nbk::ChaineN lignes;
    for (int i = 0; i < kNbTypesErr; ++i)
        if (EstUneErrLigneInconnue(eTypeErrImportationDicoPerso(i)))
            lignes += DonneLignesErr(eTypeErrImportationDicoPerso(i));
    return lignes;
}

std::vector<std::pair<eTypeErrImportationDicoPerso, nbk::ChaineN>>
ResultatImportationDicoPerso::DonneLignesErrAPlat() const
{
    std::vector<std::pair<eTypeErrImportationDicoPerso, nbk::ChaineN>> lignes;
    // Ordered by kind number, then by each list's own order, not by position in the imported file.
    for (int i = 0; i < kNbTypesErr; ++i)
        for (nbk::ChaineN const &ligne : lignesErr[i])
            lignes.emplace_back(eTypeErrImportationDicoPerso(i), ligne);
    return lignes;
}

nbk::ChaineN ResultatImportationDicoPerso::DonneChaineMotsAjoutes(ContextePerso const &contexte) const
{
    int const n = DonneNbDeMotsAjoutes();
    int const r = DonneNbTotalDeLignesErrRecuperay();
    // The modified words are part of n, so r never exceeds n. Zero and one have fixed sentences;
    // above one, the plural form follows r, not n. With 4 unchanged and 2 modified words, n is 6
    // and r is 2: "6 mots ont été ajoutés, dont 2 ont été modifiés".
    std::string texte;
    if (n == 0)
        texte = Localiser(contexte, Message("Aucun mot n’a été ajouté"));
    else if (n == 1)
        texte = r == 0 ? std::string(Localiser(contexte, Message("1 mot a été ajouté")))
                       : std::string(Localiser(contexte, Message("1 mot a été ajouté et a été modifié")));
    else if (r == 0)
        texte = FormatePositionnel(Localiser(contexte, Message("{1} mots ont été ajoutés",
                                                    "Message affiché pour montrer les résultat d’une importation au "
                                                    "dico perso. Le paramètre est un nombre toujours plus grand que 1")),
                        {Nombre(contexte, n)});
    else
        texte = FormatePositionnel(
            Localiser(contexte,
                      ChaineLocalisablePluriel("{1} mots ont été ajoutés, dont {2} a été modifié",
                                               "{1} mots ont été ajoutés, dont {2} ont été modifiés",
                                               "Message affiché pour montrer les résultat d’une importation au dico "
                                               "perso. Le paramètre 1 est un nombre toujours plus grand que 1 et le "
                                               "paramètre 2 est celui dont le pluriel varie",
                                               kLing),
                      static_cast<uint64_t>(r)),
            {Nombre(contexte, n), Nombre(contexte, r)});
    // Added after localisation in each case, so the messages and their translations must not end
    // with a full stop themselves.
    texte += ".";
    return N(texte);
}

nbk::ChaineN ResultatImportationDicoPerso::DonneChaineMotsInterdits(ContextePerso const &contexte) const
{
    int const k = nbErr[ErrMotInterdit];
    // Zero has its own sentence, because the singular and plural pair below only announces lines
    // that are shown.
    if (k == 0)
        return N(Localiser(contexte, Message("aucun mot interdit détecté")));
    return N(FormatePositionnel(Localiser(contexte,
                               ChaineLocalisablePluriel("{1} mot interdit détecté (voir ci-dessous)",
                                                        "{1} mots interdits détectés (voir ci-dessous)", kCommentaire,
                                                        kLing),
                               static_cast<uint64_t>(k)),
                     {Nombre(contexte, k)}));
}

nbk::ChaineN ResultatImportationDicoPerso::DonneChaineLignesInconnues(ContextePerso const &contexte) const
{
    int const u = DonneNbTotalDeLignesInconnues();
    if (u < 1)
        return N(Localiser(contexte, Message("aucune ligne non reconnue")));
    // The raw count picks the singular or plural form, while the text shows the count as formatted
    // for the context.
    return N(FormatePositionnel(Localiser(contexte,
                               ChaineLocalisablePluriel("{1} ligne non reconnue (voir ci-dessous)",
                                                        "{1} lignes non reconnues (voir ci-dessous)", kCommentaire,
                                                        kLing),
                               static_cast<uint64_t>(u)),
                     {Nombre(contexte, u)}));
}

nbk::ChaineN ResultatImportationDicoPerso::DonneResultatComplet(ContextePerso const &contexte) const
{
    nbk::ChaineN texte;
    // Each heading needs its own line feed; the listed lines already end with one, so the next
    // heading starts on a fresh line.
    nbk::ChaineN const finLigne(u"\n");
    if (nbErr[ErrMotModifie] != 0) {
        texte += N(Localiser(contexte, Message("//// --- Mots modifiés pour l’ajout ---")));
        texte += finLigne;
        texte += DonneLignesErr(ErrMotModifie);
    }
    if (nbErr[ErrMotInterdit] != 0) {
        texte += N(Localiser(contexte, Message("//// --- Mots interdits ---")));
        texte += finLigne;
        texte += DonneLignesErr(ErrMotInterdit);
    }
    if (DonneNbTotalDeLignesInconnues() != 0) {
        texte += N(Localiser(contexte, Message("//// --- Lignes non reconnues ---")));
        texte += finLigne;
        texte += DonneLignesInconnues();
    }
    return texte;
}

UniChaine ResultatImportationDicoPerso::DonneMessageErreurSpecifiqueLignesInconnues(ContextePerso const &contexte) const
{
    std::string modele = Localiser(
        contexte, Message(" Pour plus d’information, veuillez consulter la documentation disponible sur notre "
                          "{1}site Web{2}",
                          ""));
    // The link's address stays the placeholder {1}: the caller puts its page there.
    std::string texte;
    // Scans by hand because the inserted link itself contains {1}, which a positional formatter
    // given the link as an argument could not be relied on to leave alone. The markers are plain
    // ASCII, so a byte-by-byte scan cannot split a UTF-8 character. Adding 2 to i, plus the loop's
    // own step, passes the three characters of a marker.
    for (std::size_t i = 0; i < modele.size(); ++i) {
        if (modele.compare(i, 3, "{1}") == 0) {
            texte += "<a href=\"{1}\">";
            i += 2;
        } else if (modele.compare(i, 3, "{2}") == 0) {
            texte += "</a>";
            i += 2;
        } else {
            texte += modele[i];
        }
    }
    // Ignored lines are part of the processed total: 5 processed lines with 5 language refusals
    // meet the condition, but 4 refusals and 1 ignored line do not.
    if (nbErr[ErrLangueNonGeree] == nbLignesTraitees && !commentaireContientInfoLangue) {
        texte = std::string(Localiser(contexte, Message(" Vous devez spécifier la langue des mots à importer.", ""))) +
                texte;
        // Goes after the link text and before the final full stop, so the order of these additions
        // shapes the sentence.
        texte += std::string(Localiser(contexte, Message(", section «\u00a0Langue des mots\u00a0»", "")));
    }
    texte += std::string(Localiser(contexte, Message(".", "")));
    return UniChaine(texte, UniChaine::kCodageUTF8);
}
