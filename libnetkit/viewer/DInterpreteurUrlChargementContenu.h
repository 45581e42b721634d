#pragma once

#include <cstdint>
#include <map>

#include <QByteArray>
#include <QMimeDatabase>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"

// A content that the viewer hands to the engine through a URL of its own instead
// of giving it the text: too large for a data URL, or a plain text.
struct LIBNETKIT_EXPORT ContenuEnAttente {
    QByteArray donnees;
    UniChaine typeMime;
    // The document that the content stands for: it picks the URL form, so the
    // base against which the content's relative links resolve.
    QUrl urlBase;
};

// Serves the viewer's three schemes: the registered contents (each once), the
// files of the content folders under "BrenmarApp", and redirections of the two
// http forms. One per viewer, on the GUI thread.
class LIBNETKIT_EXPORT DInterpreteurUrlChargementContenu : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // What a request gets; the tests read it without an engine.
    struct Reponse {
        enum class Genre { Contenu, Redirection, Echec };
        Genre genre = Genre::Echec;
        QWebEngineUrlRequestJob::Error erreur = QWebEngineUrlRequestJob::UrlNotFound;
        QByteArray donnees;
        QByteArray typeMime;
        QUrl redirection;
    };

    static constexpr int64_t kTailleMaxFichierDefaut = int64_t(256) * 1024 * 1024;

    explicit DInterpreteurUrlChargementContenu(QObject *parent);
    ~DInterpreteurUrlChargementContenu() override;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // Registers a content; the URL under which the engine will ask for it, empty
    // (and nothing stored) when the base is neither a local file nor http(s).
    QUrl AjouteContenu(ContenuEnAttente const &contenu);
    void EffaceContenus() { mesContenus.clear(); }
    bool AContenu(int numero) const { return mesContenus.count(numero) != 0; }

    // The folders whose files the file scheme serves: the folder of the viewer's
    // base URL and those the program adds.
    void MetsDossierBase(QString const &dossier) { monDossierBase = dossier; }
    void AjouteDossierAutorise(QString const &dossier);
    QStringList DonneDossiersAutorises() const;

    // Files above this size are refused.
    void MetsTailleMaxFichier(int64_t octets) { maTailleMaxFichier = octets; }

    // The answer to a request for the URL, asked by a document of that origin.
    Reponse Traite(QUrl const &url, QUrl const &initiateur);
    // The MIME type of a file extension (with its dot), remembered once found.
    UniChaine DonneTypeMime(UniChaine const &extension);

private:
    int monNumeroContenu = 0;
    QMimeDatabase maBaseMime;
    std::map<UniChaine, UniChaine> mesTypesMime;
    std::map<int, ContenuEnAttente> mesContenus;
    QString monDossierBase;
    QStringList mesDossiersAutorises;
    int64_t maTailleMaxFichier = kTailleMaxFichierDefaut;
};
