#pragma once
// Walks the scene once a frame and fills FrameData: the camera, the sun, mesh instances grouped by
// shape, and the expanded effect geometry. Keeps its working lists between frames, so a warm frame
// allocates nothing.
#include <array>
#include <string>
#include <vector>

#include "app/render/BlobShadows.h"
#include "app/render/FrameData.h"

namespace engine {
class Scene;
class Camera;
class MeshRenderer;
class DirectionalLight;
}  // namespace engine

namespace app {

class FrameBuilder {
public:
    void Build(const engine::Scene& scene, int pixelWidth, int pixelHeight, FrameData& frame);
    // Also fill FrameData::blobs (off: they stay empty). Without them a shadow map is drawn, whose
    // casters may stand outside the view: then only instances that cast no shadow are culled.
    void SetBlobShadows(bool on) { blobShadows = on; }

private:
    void SetUpView(const engine::Camera* camera, float aspect, FrameView& view) const;
    void SetUpLight(const engine::DirectionalLight* light, LightState& out) const;
    void AddMesh(const engine::MeshRenderer& mesh, const FrameView& view, FrameData& frame);
    void MergeBuckets(const glm::vec3& eye, FrameData& frame);
    void ReportUnknownTexture(const std::string& id);

    std::array<std::vector<MeshInstance>, kMeshRunCount> casters;  // by RunIndex
    std::array<std::vector<MeshInstance>, kMeshRunCount> others;
    std::vector<const engine::TrailRenderer*> trails;
    std::vector<const engine::LineRenderer*> lines;
    std::vector<const engine::ParticleEffect*> particles;
    std::vector<RibbonPoint> ribbonScratch;
    std::vector<std::string> reportedUnknown;  // ids already warned about, to log each once
    BlobShadows blobs;
    bool blobShadows = false;
};

}  // namespace app
