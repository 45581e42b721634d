#pragma once

// An image shared between components (an alert's own icon, a picture passed to
// a page as a PNG data URL), and the alert of kind 8 that carries its own icon.

#include <string>

#include <QPixmap>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT ImageCommune {
public:
    ImageCommune() = default;
    ImageCommune(ImageCommune const &) = default;
    explicit ImageCommune(QPixmap image) : image(std::move(image)) {}
    // Loaded in the variant suited to the screen's scaling.
    explicit ImageCommune(UniChaine const &chemin);
    ImageCommune &operator=(ImageCommune const &) = default;
    virtual ~ImageCommune();

    void Prends(QPixmap &nouvelle) { image = nouvelle; }
    void Prends(UniChaine const &chemin);
    QPixmap const &Prete() const { return image; }
    // The image at that size, scaled smoothly keeping its aspect ratio.
    QPixmap Prete(int largeur, int hauteur) const;

    // "data:image/png;base64," and the PNG in base64.
    std::string DonneRepresentationSerialisee() const;
    // The image from such a text (every "data:image/png;base64," removed, the
    // rest base64-decoded, the format found from the data); text that is not an
    // image leaves a null image.
    void PrendsRepresentationSerialisee(UniChaine const &texte);

private:
    QPixmap image;
};

class LIBGUIKIT_EXPORT DAlerteInfoMaison : public DAlerteInfo {
public:
    DAlerteInfoMaison(ImageCommune const &icone, UniChaine const &message, UniChaine const &explication,
                      UniChaine const &titre);
    DAlerteInfoMaison(DAlerteInfoMaison const &autre);
    DAlerteInfoMaison &operator=(DAlerteInfoMaison const &autre);
    ~DAlerteInfoMaison() override;

    ImageCommune DonneIcone() const { return icone; }

private:
    ImageCommune icone;
};
