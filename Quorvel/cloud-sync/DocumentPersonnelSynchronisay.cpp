#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"

#include <QFile>
#include <QFileInfo>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"

namespace {

UniChemin CheminDe(std::shared_ptr<DocumentPersonnel> const &document)
{
    return document ? document->DonneChemin() : UniChemin();
}

UniChaine NomDe(std::shared_ptr<DocumentPersonnel> const &document)
{
    return UniChaine(QFileInfo(QString(CheminDe(document))).completeBaseName());
}

} // namespace

int DocumentPersonnelSynchronisay::TypeNuvarisDeSorte(int sorte)
{
    switch (sorte) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 8;
    default:
        return 0;
    }
}

DocumentPersonnelSynchronisay::DocumentPersonnelSynchronisay(std::shared_ptr<DocumentPersonnel> const &document_,
                                                             int sorte)
    : synchro::DocumentNuvaris(CheminDe(document_), NomDe(document_), TypeNuvarisDeSorte(sorte)), document(document_)
{
    AttacheMetadonnees();
}

DocumentPersonnelSynchronisay::~DocumentPersonnelSynchronisay()
{
    if (metadonnees && !QFileInfo::exists(QString(chemin)) && !metadonnees->EstModifiay() &&
        !metadonnees->EstSupprimay())
        OublieMetadonnees();
}

QByteArray DocumentPersonnelSynchronisay::DonneDonnees() const
{
    if (document.expired())
        return {};
    return LisFichier();
}

bool DocumentPersonnelSynchronisay::RemplaceContenu(QByteArray const &donnees)
{
    if (document.expired())
        return false;
    return synchro::EcrisFichierSur(chemin, donnees);
}

bool DocumentPersonnelSynchronisay::PrendsDonnees(QByteArray const &donnees)
{
    std::shared_ptr<DocumentPersonnel> const doc = document.lock();
    if (!doc)
        return false;
    // The document may have moved since the wrapper was made.
    if (!doc->DonneChemin().EstVide())
        MetsChemin(doc->DonneChemin());
    bool const fusion = metadonnees && metadonnees->EstModifiay() && QFileInfo::exists(QString(chemin));
    if (!(fusion ? FusionneContenu(donnees) : RemplaceContenu(donnees)))
        return false;
    MetsArchive(donnees);
    doc->Recharge();
    return true;
}
