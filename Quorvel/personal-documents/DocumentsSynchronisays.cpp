/*
 * Turns content received from the cloud into changes of a dictionary or alert-list file, using the
 * engine's own three-way Merge. Replacement goes through the shared base: RemplaceContenu asks the
 * kind's ContenuLisible, and content that passes goes on to the parent class. Both kinds answer by
 * a trial merge in a temporary folder, whereas FusionneContenu merges straight into the document's
 * own file. These paths give up when the document is gone.
 */
#include "Quorvel/personal-documents/DocumentsSynchronisays.h"

#include <QDir>
#include <QTemporaryDir>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"

namespace {

// Copies the bytes into an engine buffer. The size is one more than the data, so empty content
// still asks for 1 byte, and 10 bytes ask for 11.
nbk::TamponMemoire Tampon(QByteArray const &donnees)
{
    nbk::TamponMemoire tampon(static_cast<uint64_t>(donnees.size()) + 1, true);
    if (!donnees.isEmpty())
        tampon.Mets(donnees.constData(), static_cast<uint64_t>(donnees.size()));
    // Writing left the position after the data; a reader has to start at the first byte.
    tampon.PositionneAuDebut();
    return tampon;
}

UniChemin CheminDans(QTemporaryDir const &dossier, char const *nom)
{
    return UniChemin(UniChaine(dossier.filePath(QString::fromLatin1(nom))));
}

} // namespace

bool DocumentsSynchronisayMots::DoitPublierModifications() const
{
    // The pointer is tested first, since the three questions after it go through it. A document
    // without metadata is not published.
    return metadonnees && metadonnees->EstPartageay() && metadonnees->EstProprietaire() && metadonnees->EstModifiay();
}

bool DocumentsSynchronisayMots::RemplaceContenu(QByteArray const &donnees)
{
    if (!DonneDocumentPersonnel())
        return false;
    // The file the engine opens at the next start must be one it reads: a
    // damaged copy on the service never replaces the user's document.
    if (donnees.isEmpty() || !ContenuLisible(donnees)) {
        // The refusal leaves a trace with the document's name, as the caller gets no more than
        // false.
        synchro::TraceSynchro(QStringLiteral("[Synchro:DocumentPersonnelSynchronisay:RemplaceContenu] (Erreur) contenu "
                                             "illisible refusé pour ") +
                              QString(DonneNom()));
        return false;
    }
    return DocumentPersonnelSynchronisay::RemplaceContenu(donnees);
}

// ---- Personal dictionaries ----

DicoPersoSynchronisay::DicoPersoSynchronisay(std::shared_ptr<DocumentPersonnel> const &document)
    : DocumentsSynchronisayMots(document, DocumentPersonnel::kTypeDicoPerso)
{
}

bool DicoPersoSynchronisay::FusionneContenu(QByteArray const &donnees)
{
    // The strong pointer keeps the document, and the context reached through it, in use until the
    // merge returns.
    std::shared_ptr<DocumentPersonnel> const document = DonneDocumentPersonnel();
    if (!document || document->DonneContexte() == nullptr || donnees.isEmpty())
        return false;
    nbk::ChaineN message;
    // The arguments are ancestor, local file, received content and result. The result path is the
    // local file itself, so a merge that succeeds updates the document in place.
    bool const fait =
        document->DonneContexte()->DonneCtrlDicoPerso().Merge(cheminArchive, chemin, Tampon(donnees), chemin, &message);
    if (!fait)
        synchro::TraceSynchro(QStringLiteral("[Synchro:DicoPersoSynchronisay:FusionneContenu] (Erreur) ") +
                              QString(DonneNom()) + QStringLiteral(" : ") + QString(T(message)));
    return fait;
}

bool DicoPersoSynchronisay::ContenuLisible(QByteArray const &donnees) const
{
    std::shared_ptr<DocumentPersonnel> const document = DonneDocumentPersonnel();
    QTemporaryDir travail;
    if (!document || document->DonneContexte() == nullptr || !travail.isValid())
        return false;
    // Both files live in the temporary folder, which QTemporaryDir deletes on every return. The
    // user's file and the archive take no part in the test.
    UniChemin const copie = CheminDans(travail, "recu.atq");
    if (!synchro::EcrisFichierSur(copie, donnees))
        return false;
    // The engine's own reading: the received copy merged with itself, from
    // no ancestor, into a scratch file.
    return document->DonneContexte()->DonneCtrlDicoPerso().Merge(CheminDans(travail, "aucun.atq"), copie,
                                                                 Tampon(donnees), CheminDans(travail, "essai.atq"));
}

// ---- Alert-rule lists ----

DicoAlerteSynchronisay::DicoAlerteSynchronisay(std::shared_ptr<DocumentPersonnel> const &document)
    : DocumentsSynchronisayMots(document, DocumentPersonnel::kTypeDicoAlerte)
{
}

bool DicoAlerteSynchronisay::FusionneContenu(QByteArray const &donnees)
{
    std::shared_ptr<DocumentPersonnel> const document = DonneDocumentPersonnel();
    if (!document || document->DonneContexte() == nullptr || donnees.isEmpty())
        return false;
    // Same argument order as for dictionaries, but this engine call answers with a code, so
    // success has to be compared with kMergeReussi; the trace gives the code as a number.
    AlertesPerso::eResultatMerge const resultat =
        document->DonneContexte()->DonneAlertesPerso().Merge(cheminArchive, chemin, Tampon(donnees), chemin);
    if (resultat != AlertesPerso::kMergeReussi)
        synchro::TraceSynchro(QStringLiteral("[Synchro:DicoAlerteSynchronisay:FusionneContenu] (Erreur) ") +
                              QString(DonneNom()) + QStringLiteral(" : ") + QString::number(int(resultat)));
    return resultat == AlertesPerso::kMergeReussi;
}

bool DicoAlerteSynchronisay::ContenuLisible(QByteArray const &donnees) const
{
    std::shared_ptr<DocumentPersonnel> const document = DonneDocumentPersonnel();
    QTemporaryDir travail;
    if (!document || document->DonneContexte() == nullptr || !travail.isValid())
        return false;
    UniChemin const copie = CheminDans(travail, "recu.aprs");
    if (!synchro::EcrisFichierSur(copie, donnees))
        return false;
    // The ancestor "aucun.aprs" is never created here, and both sides hold the same bytes, so the
    // outcome depends on whether the engine can read them.
    return document->DonneContexte()->DonneAlertesPerso().Merge(CheminDans(travail, "aucun.aprs"), copie,
                                                                Tampon(donnees), CheminDans(travail, "essai.aprs")) ==
           AlertesPerso::kMergeReussi;
}
