#pragma once

// The data that one platform's list model keeps for a row of the detections
// list. The row owns it and deletes it with itself or when it is replaced.
class ObjetMonoplateforme {
public:
    ObjetMonoplateforme() = default;
    ObjetMonoplateforme(ObjetMonoplateforme const &) = delete;
    ObjetMonoplateforme &operator=(ObjetMonoplateforme const &) = delete;
    virtual ~ObjetMonoplateforme();
};
