/*
 * Finds and opens ONNX Runtime for the neural engine, and holds the strings and small text rules
 * its models and tokenizers share. The first request for the interface table picks a library path,
 * loads it and stores the result, which later requests read back. A failed load is stored as null
 * in the same way, so callers must test the table before using it. The remaining functions keep no
 * state: they classify output names and tokens, normalise text and measure contractions.
 */
#include "libparlance/models/ConstantesNeuronales.h"

#include <cstdlib>
#include <string>

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/platform/InfosApplication.h"

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/models/Jetoniseur.h"

Q_LOGGING_CATEGORY(lcONNX, "quorvel.parlance.onnx", QtWarningMsg)

namespace AnalyseNeuronale {

// constinit makes the compiler reject a constant that would need code at start-up, so these
// strings are ready even for the static initialisers of other source files.
#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

TEXTE_STATIQUE(kSortieLogits, u"logits");
TEXTE_STATIQUE(kSortieLogitsRef, u"logits_ref");
TEXTE_STATIQUE(kSortieClassifieur, u"classifieur");
TEXTE_STATIQUE(kSortieClassifieurPhrase, u"classifieur_phrase");
TEXTE_STATIQUE(kSortieCes, u"ces");
TEXTE_STATIQUE(kSortieHibou, u"hibou");
TEXTE_STATIQUE(kSortieMouton, u"mouton");
TEXTE_STATIQUE(kJetonDebutPhrase, u"<s>");
TEXTE_STATIQUE(kJetonFinPhrase, u"</s>");
TEXTE_STATIQUE(kJetonSeparateur, u"<sep>");
TEXTE_STATIQUE(kJetonVirgule, u",");
TEXTE_STATIQUE(kJetonPointsSuspension, u"\u2026");
TEXTE_STATIQUE(kJetonVide, u"");
TEXTE_STATIQUE(kRemplacementGuillemet, u"\"");
TEXTE_STATIQUE(kRemplacementApostrophe, u"'");
TEXTE_STATIQUE(kRemplacementBlanc, u" ");
constinit char16_t const kSuffixesUneLettre[kNbSuffixesUneLettre] = {u's', u't', u'm', u'd'};
constinit nbk::ChaineN const kSuffixesDeuxLettres[kNbSuffixesDeuxLettres] = {
    nbk::ChaineN(u"re", TagStatique{}), nbk::ChaineN(u"ll", TagStatique{}), nbk::ChaineN(u"ve", TagStatique{})};

void const *ChargeInterfaceONNX(char const *chemin)
{
    char const *const nom = chemin != nullptr && *chemin != '\0' ? chemin : kBibliothequeONNXParDefaut;
    // RTLD_NOW resolves the library's symbols here, so one with missing functions fails at this
    // point and not in the middle of a model run. RTLD_LOCAL keeps its symbols from resolving
    // those of libraries loaded later.
    void *bibliotheque = dlopen(nom, RTLD_NOW | RTLD_LOCAL);
    if (bibliotheque == nullptr) {
        qCInfo(lcONNX) << "No ONNX Runtime:" << dlerror();
        return nullptr;
    }
    using FonctionBase = OrtApiBaseQuorvel const *(*)();
    auto const base = reinterpret_cast<FonctionBase>(dlsym(bibliotheque, kPointEntreeONNX));
    OrtApiBaseQuorvel const *enregistrement = base != nullptr ? base() : nullptr;
    // A missing entry point, a null record, a null GetApi and a refused version all end as a null
    // table, so one test below covers them and closes the library.
    void const *table =
        enregistrement != nullptr && enregistrement->GetApi != nullptr ? enregistrement->GetApi(kVersionAPIONNX) : nullptr;
    if (table == nullptr) {
        qCWarning(lcONNX) << "The ONNX Runtime at" << nom << "does not offer API version" << kVersionAPIONNX;
        dlclose(bibliotheque);
    }
    // Otherwise the library stays open: the table lives in it.
    return table;
}

std::string CheminBibliothequeONNX()
{
    char const *const variable = std::getenv(kVariableBibliothequeONNX);
    // The variable's path is returned without checking that it exists. Since the load tries a
    // single name, a wrong path turns the engine off instead of falling back to the application
    // folder.
    if (variable != nullptr && *variable != '\0')
        return variable;
    QString const dossier = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    if (!dossier.isEmpty()) {
        QString const chemin = QDir(dossier).filePath(QString::fromLatin1(kBibliothequeONNXParDefaut));
        if (QFileInfo::exists(chemin))
            return QFile::encodeName(chemin).toStdString();
    }
    return kBibliothequeONNXParDefaut;
}

namespace {

// Opened on first use, once per process: a 47-MB library is mapped only into
// the processes that run a model.
nbk::OperationUnique chargementONNX;
void const *interfaceONNX = nullptr;

} // namespace

void const *DonneInterfaceONNX()
{
    // The pointer is written only inside the one-time operation, and read after it.
    chargementONNX([] { interfaceONNX = ChargeInterfaceONNX(CheminBibliothequeONNX().c_str()); });
    return interfaceONNX;
}

bool InterfaceONNXEstInitialise()
{
    return DonneInterfaceONNX() != nullptr;
}

// Starts from a homophone output of family 0, so an unknown name needs no branch of its own.
// "hibou" gives Homophones with family 2, while "logits" gives Logits and also writes 0. The
// famille pointer may be null when only the kind matters.
eSortieModele GenreSortieModele(nbk::ChaineN const &nom, int *famille)
{
    int f = 0;
    eSortieModele genre = eSortieModele::Homophones;
    if (nom == kSortieLogits)
        genre = eSortieModele::Logits;
    else if (nom == kSortieLogitsRef)
        genre = eSortieModele::LogitsRef;
    else if (nom == kSortieClassifieur)
        genre = eSortieModele::Classifieur;
    else if (nom == kSortieClassifieurPhrase)
        genre = eSortieModele::ClassifieurPhrase;
    else if (nom == kSortieCes)
        f = 1;
    else if (nom == kSortieHibou)
        f = 2;
    else if (nom == kSortieMouton)
        f = 3;
    if (famille != nullptr)
        *famille = f;
    return genre;
}

bool EstJetonBornePhrase(nbk::ChaineN const &texte)
{
    return texte == kJetonDebutPhrase || texte == kJetonFinPhrase;
}

UniChaine ConvertisPourJetoniseur(UniChaine const &texte, bool option)
{
    Jetoniseur::TexteNormalise const normalise(nbk::ChaineN(texte.Texte()), option);
    return UniChaine(normalise.texte.Prete());
}

// The length counts the apostrophe itself. In "don't" at position 3 the result is 2; in "we're" at
// position 2 it is 3. What follows the suffix is not examined, so "'song" also gives 2.
int LongueurContraction(std::u16string_view texte, std::size_t position)
{
    if (position >= texte.size() || !(UniCaractere::EstApostrophe(texte[position]) || texte[position] == u'\''))
        return 0;
    if (position + 1 < texte.size())
        for (char16_t const s : kSuffixesUneLettre)
            if (texte[position + 1] == s)
                return 2;
    // The bound guarantees two letters after the apostrophe, so substr never compares a shortened
    // piece.
    if (position + 2 < texte.size())
        for (nbk::ChaineN const &s : kSuffixesDeuxLettres)
            if (texte.substr(position + 1, 2) == s.Prete())
                return 3;
    return 1;
}

} // namespace AnalyseNeuronale
