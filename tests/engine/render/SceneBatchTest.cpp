// Batching: small meshes merged into world space per picture, large ones drawn alone; meshes
// that cannot be drawn are found once; caches let go of assets nobody holds.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/MeshFacts.h"
#include "engine/render/detail/SceneBatch.h"
#include "engine/render/detail/SharedCache.h"

namespace {

using engine::Mat4;
using engine::Vec3;
using namespace engine::render_detail;

// The index order 0, 2, 1 winds the triangle so that it faces -Z, in agreement with its normals.
// The third index therefore names vertex 1 at (1, 0, 0), which the position checks below rely on.
std::shared_ptr<engine::Mesh> triangle() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh->indices = {0, 2, 1};
    return mesh;
}

// Only the vertex count matters here: the points lie on one line and there are no normals or uvs.
// Ask for at least three vertices, or the indices point past the end.
std::shared_ptr<engine::Mesh> grid(size_t vertices) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (size_t i = 0; i < vertices; ++i) mesh->positions.push_back({float(i), 0, 0});
    mesh->indices = {0, 1, 2};
    return mesh;
}

engine::SurfaceLook look(std::shared_ptr<const engine::Image> picture, engine::Color color = {}) {
    return {color, std::move(picture)};
}

TEST(SceneBatch, MergesSmallMeshesIntoOneRunPerPictureInWorldSpace) {
    const auto coat = std::make_shared<engine::Image>();
    const auto silk = std::make_shared<engine::Image>();
    const auto part = triangle();
    SceneBatch batch;
    const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
    // Scaled unevenly and turned a quarter about Y: the normal must stay a unit vector
    // perpendicular to the moved surface.
    const Mat4 turned =
        glm::scale(glm::mat4_cast(engine::rotationFromEuler({0, 90, 0})), Vec3(3, 1, 1));
    // The two coat copies are added with the silk one between them, so a single coat run shows
    // that grouping goes by picture and not by the order of adding.
    batch.add(part, look(coat), moved);
    batch.add(part, look(silk, {1, 0, 0, 1}), Mat4(1.0f));
    batch.add(part, look(coat), turned);
    batch.finish();

    ASSERT_EQ(batch.runs().size(), 2u);
    EXPECT_EQ(batch.runs()[0].picture, coat);
    EXPECT_EQ(batch.runs()[0].indexCount, 6u);
    EXPECT_EQ(batch.runs()[1].picture, silk);
    // The coat run's two triangles take indices 0 to 5, so silk starts at 6.
    EXPECT_EQ(batch.runs()[1].firstIndex, 6u);
    EXPECT_TRUE(batch.solos().empty());

    const auto& v = batch.vertices();
    const auto& i = batch.indices();
    ASSERT_EQ(v.size(), 9u);
    // The coat run holds the moved copy, then the turned one; the silk run comes last.
    EXPECT_EQ(v[i[2]].position, Vec3(11, 0, 0));
    // The second copy's indices are shifted by the three vertices already in the batch, so its
    // first index 0 becomes 3.
    EXPECT_EQ(i[3], 3u);
    EXPECT_NEAR(v[i[5]].position.z, -3.0f, 1e-5f);  // (1,0,0) scaled by 3, turned to -Z
    // The quarter turn about Y takes the normal (0, 0, -1) to (-1, 0, 0), and the scale of 3 along
    // X must not lengthen it.
    EXPECT_NEAR(v[3].normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(v[3].normal), 1.0f, 1e-5f);
    // Silk was added second, yet its vertices start at 6, behind both coat copies. The tint is
    // stored in each vertex as four bytes, which lets differently coloured meshes share a run.
    EXPECT_EQ(v[6].color, (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(i[6], 6u);
}

TEST(SceneBatch, DrawsLargeMeshesAloneAndStartsAfreshEachFrame) {
    // One vertex over the limit is the smallest mesh that must be drawn alone.
    const auto ground = grid(SceneBatch::kMergeVertexLimit + 1);
    SceneBatch batch;
    batch.add(ground, look(nullptr, {0.5f, 0.5f, 0.5f, 1}), Mat4(2.0f));
    batch.add(triangle(), look(nullptr), Mat4(1.0f));
    batch.finish();
    ASSERT_EQ(batch.solos().size(), 1u);
    EXPECT_EQ(batch.solos()[0].mesh, ground);
    EXPECT_EQ(batch.solos()[0].tint.r, 0.5f);
    EXPECT_EQ(batch.runs().size(), 1u);
    // Only the triangle's vertices are here, so the large mesh was not copied into the batch.
    EXPECT_EQ(batch.vertices().size(), 3u);

    batch.clear();
    batch.add(triangle(), look(nullptr), Mat4(1.0f));
    batch.finish();
    EXPECT_TRUE(batch.solos().empty());
    ASSERT_EQ(batch.runs().size(), 1u);
    EXPECT_EQ(batch.runs()[0].firstIndex, 0u);
    // The shadow map's indices follow the view's three in the same list, so its run starts at 3.
    EXPECT_EQ(batch.shadowRun().firstIndex, 3u);
    EXPECT_EQ(batch.indices().size(), 6u) << "once for the view, once for the shadow map";
}

// What stands still is copied from the last frame, and only what is still the same: a member
// that moved, changed colour or is another mesh is moved into world space again.
TEST(SceneBatch, CopiesWhatStandsStillAndRedoesWhatChanged) {
    const auto still = triangle();
    const auto moving = triangle();
    const Mat4 here = glm::translate(Mat4(1.0f), Vec3(0, 0, 5));
    const Mat4 there = glm::translate(Mat4(1.0f), Vec3(3, 0, 0));
    SceneBatch batch;
    // Each frame adds the two meshes in the same order: the still one owns vertices 0 to 2, the
    // moving one 3 to 5. The batch lives outside the lambda, as clear() must leave it able to copy
    // from the frame before.
    const auto frame = [&](const Mat4& movingAt, engine::Color stillColor) {
        batch.clear();
        batch.add(still, look(nullptr, stillColor), here);
        batch.add(moving, look(nullptr), movingAt);
        batch.finish();
    };
    frame(here, {1, 1, 1, 1});
    // The first frame has nothing to copy from, so both triangles are worked out.
    EXPECT_EQ(batch.verticesMoved(), 6u);

    frame(there, {1, 1, 1, 1});
    EXPECT_EQ(batch.verticesMoved(), 3u) << "only the moved triangle";
    ASSERT_EQ(batch.vertices().size(), 6u);
    EXPECT_EQ(batch.vertices()[1].position, Vec3(1, 0, 5));
    // Vertex 4 is the moving triangle's corner (1, 0, 0) shifted by 3 along X.
    EXPECT_EQ(batch.vertices()[4].position, Vec3(4, 0, 0));

    frame(there, {1, 0, 0, 1});
    EXPECT_EQ(batch.verticesMoved(), 3u) << "only the recoloured triangle";
    EXPECT_EQ(batch.vertices()[0].color, packColor({1, 0, 0, 1}));
    // The copied triangle must keep the place it had in the last frame, not the one from the
    // first.
    EXPECT_EQ(batch.vertices()[4].position, Vec3(4, 0, 0));

    // Another mesh in the same place is not taken for the one before it.
    batch.clear();
    auto other = triangle();
    other->positions[1] = {2, 0, 0};
    batch.add(other, look(nullptr), here);
    batch.finish();
    EXPECT_EQ(batch.verticesMoved(), 3u);
    // A copy left over from the earlier mesh would show (1, 0, 5) here.
    EXPECT_EQ(batch.vertices()[1].position, Vec3(2, 0, 5));
}

// One way to spoil a good triangle, with a fragment that the reported problem must contain. The
// spoiler is a plain function pointer, so the lambdas in the cases cannot capture anything.
struct Broken {
    const char* what;
    void (*spoil)(engine::Mesh&);
    const char* problemHas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Broken. Without it a failing case would be printed as raw bytes.
void PrintTo(const Broken& b, std::ostream* out) {
    *out << b.what;
}

class BrokenMeshes : public testing::TestWithParam<Broken> {};

TEST_P(BrokenMeshes, AreNotDrawnAndSayWhy) {
    auto mesh = triangle();
    // Checked before spoiling, so that a refusal afterwards can only come from the spoiler.
    EXPECT_TRUE(examineMesh(*mesh).drawable);
    GetParam().spoil(*mesh);
    const MeshFacts facts = examineMesh(*mesh);
    EXPECT_FALSE(facts.drawable);
    EXPECT_NE(facts.problem.find(GetParam().problemHas), std::string::npos) << facts.problem;
}

// The triangle has three positions, normals, uvs and indices, and each case upsets one of these: a
// fourth index leaves an incomplete triangle, and index 3 is the first one past vertices 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMeshes,
    testing::Values(
        Broken{"no triangles", [](engine::Mesh& m) { m.indices.clear(); }, "no triangles"},
        Broken{"a loose index", [](engine::Mesh& m) { m.indices.push_back(0); }, "multiple"},
        Broken{"index past the end", [](engine::Mesh& m) { m.indices[1] = 3; }, "past"},
        Broken{"some normals", [](engine::Mesh& m) { m.normals.pop_back(); }, "normals"},
        Broken{"some uvs", [](engine::Mesh& m) { m.uvs.push_back({}); }, "picture"}));

TEST(SharedCache, LetsGoOfWhatNobodyHoldsAndRemakesForANewAsset) {
    SharedCache<engine::Image, int> cache;
    int made = 0;
    std::vector<int> released;
    // The value is the running number of the call, so it tells which asset it was made for, and a
    // repeated find that returned 3 would betray a second making.
    const auto make = [&made](const engine::Image&) { return ++made; };
    auto kept = std::make_shared<const engine::Image>();
    auto dropped = std::make_shared<const engine::Image>();
    EXPECT_EQ(cache.find(kept, make), 1);
    EXPECT_EQ(cache.find(dropped, make), 2);
    EXPECT_EQ(cache.find(kept, make), 1);  // made once
    // This was the test's only reference to the image, so the sweep must release its value 2 and
    // keep the value of the image still held.
    dropped.reset();
    cache.sweep([&released](int& value) { released.push_back(value); });
    EXPECT_EQ(released, std::vector<int>{2});
    EXPECT_EQ(cache.size(), 1u);
    cache.releaseAll([&released](int& value) { released.push_back(value); });
    // The list carries on from the sweep: releaseAll adds value 1 although its image is still
    // held, and does not release 2 again.
    EXPECT_EQ(released, (std::vector<int>{2, 1}));
}

}  // namespace
