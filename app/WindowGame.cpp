#include "app/WindowGame.h"

#include <filesystem>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <locale>
#include <memory>
#include <random>

#include "content/session/GameSession.h"
#include "content/session/MissingSceneExit.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/services/Clock.h"
#include "gfx/Display.h"
#include "gfx/FrameStats.h"
#include "gfx/GlRenderer.h"
#include "gfx/MixerAudioBackend.h"
#include "gfx/MultisampleTarget.h"
#include "gfx/Screenshot.h"
#include "gfx/SdlHaptics.h"
#include "gfx/Window.h"
#include "gfx/WindowSize.h"
#include "gfx/WindowLoop.h"

namespace df {
namespace {

// A box with clockwise (front-facing) triangles, one flat normal per face.
std::shared_ptr<Mesh> BoxMesh(const Vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::uint32_t> tris;
    for (const Vec3& n : normals) {
        const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 u = glm::cross(v, -n);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec2 c : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            mesh->vertices.push_back((n + u * c.x + v * c.y) * h);
            mesh->normals.push_back(n);
            mesh->uv.push_back((c + 1.0f) * 0.5f);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Material> ToonMaterial(const Color& color, const Color& shadow) {
    auto m = std::make_shared<Material>("Toon");
    m->SetColor("_Color", color);
    m->SetColor("_SColor", shadow);
    m->SetFloat("_RampThreshold", 0.5f);
    m->SetFloat("_RampSmooth", 0.08f);
    return m;
}

GameObject* AddBox(const char* name, const Vec3& position, const Vec3& size,
                   std::shared_ptr<Material> material) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition(position);
    box->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh(size));
    box->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return box;
}

class Spinner : public Component {
  public:
    float degreesPerSecond = 60;
    void Update() override { transform().Rotate(Vec3(0, 1, 0), degreesPerSecond * Time::deltaTime()); }
};

// The finger: follows the mouse over the table, lights up and squeaks when pressed.
class MouseMarker : public Component {
  public:
    std::shared_ptr<Material> material;
    std::shared_ptr<const AudioClip> click;
    AudioSource* sound = nullptr;

    void Update() override {
        const Camera* camera = Camera::main();
        if (!camera) return;
        // Where the ray under the mouse meets the table top (y = 0.5).
        const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
        if (std::fabs(ray.direction.y) > 1e-4f) {
            const float t = (0.5f - ray.origin.y) / ray.direction.y;
            if (t > 0) transform().SetPosition(ray.GetPoint(t) + Vec3(0, 0.25f, 0));
        }
        const bool held = Input::GetMouseButton(0);
        material->SetColor("_Color", held ? Color(1.0f, 0.55f, 0.75f) : Color(1.0f, 0.9f, 0.55f));
        transform().SetLocalScale(Vec3(held ? 1.3f : 1.0f));
        if (Input::GetMouseButtonDown(0) && sound) sound->PlayOneShot(click);
    }
};

void BuildDemoScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 6.5f, -7.5f});
    cameraObject->transform().SetEulerAngles({38, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color(0.98f, 0.86f, 0.80f);
    camera->fieldOfView = 50;

    GameObject* sun = GameObject::Create("MainLight");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.85f;

    AddBox("Table", {0, 0, 0}, {7, 1, 7}, ToonMaterial({0.55f, 0.80f, 0.85f}, {0.55f, 0.6f, 0.8f}));
    GameObject* cube = AddBox("Cube", {0, 1.5f, 0.5f}, {1.6f, 1.6f, 1.6f},
                              ToonMaterial({0.95f, 0.45f, 0.45f}, {0.6f, 0.45f, 0.7f}));
    cube->transform().SetEulerAngles({20, 0, 15});
    cube->AddComponent<Spinner>();

    auto markerMaterial = ToonMaterial({1.0f, 0.9f, 0.55f}, {0.7f, 0.6f, 0.7f});
    GameObject* marker = AddBox("MouseMarker", {0, 1, -2}, {0.5f, 0.5f, 0.5f}, markerMaterial);
    auto* follow = marker->AddComponent<MouseMarker>();
    follow->material = markerMaterial;
    follow->click = Resources::Load<AudioClip>(GameSounds::Path("squeeze1"));
    follow->sound = marker->AddComponent<AudioSource>();

    // The interface on top: a title bar and a hint, on the 750 x 1334 reference.
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* bar = CreateUIObject("TitleBar", &canvas->transform(), {750, 150});
    RectOf(*bar)->SetAnchors({0, 1}, {1, 1});
    RectOf(*bar)->SetPivot({0.5f, 1});
    RectOf(*bar)->SetSizeDelta({0, 150});
    RectOf(*bar)->SetAnchoredPosition({0, 0});
    bar->AddComponent<Image>()->color = Color(1.0f, 1.0f, 1.0f, 0.55f);
    GameObject* titleObject = CreateUIObject("Title", &bar->transform(), {700, 120});
    RectOf(*titleObject)->SetAnchoredPosition({0, 0});  // a new object sits at its parent's pivot
    auto* title = titleObject->AddComponent<Text>();
    title->text = "Dessert Factory 甜品工厂";
    title->fontSize = 56;
    title->alignment = TextAnchor::MiddleCenter;
    title->color = Color(0.55f, 0.25f, 0.3f);
    GameObject* hintObject = CreateUIObject("Hint", &canvas->transform(), {700, 100});
    RectOf(*hintObject)->SetAnchoredPosition({0, -560});
    auto* hint = hintObject->AddComponent<Text>();
    hint->text = "Move the mouse, press to squeeze";
    hint->fontSize = 36;
    hint->alignment = TextAnchor::MiddleCenter;
    hint->color = Color(0.35f, 0.3f, 0.4f);

    GameObject* music = GameObject::Create("Music");
    auto* loop = music->AddComponent<AudioSource>();
    loop->SetClip(Resources::Load<AudioClip>(GameSounds::Path("bgm")));
    loop->SetLoop(true);
    loop->SetVolume(0.4f);
    loop->Play();
}

// The device's local time as the clock's ticks.
std::int64_t LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Clock::TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec);
}

// The user's locale's decimal separator, read without switching the process's C locale (which would
// change how every number is parsed and printed).
std::string LocaleDecimalSeparator() {
    try {
        const std::locale user("");
        return std::string(1, std::use_facet<std::numpunct<char>>(user).decimal_point());
    } catch (const std::exception&) {
        return ".";
    }
}

// What a headless session fixes, the window takes from the machine. The session's constructor has just
// installed the fixed ones; these replace them before the first scene runs.
void InstallMachineServices() {
    SystemLanguage::ClearOverride();
    Clock::SetSource(LocalNow);
    G::SetDecimalSeparator(LocaleDecimalSeparator());
    UrlOpener::Install(std::make_unique<SystemUrlOpener>());
    HapticsBackend::Install(SdlHaptics::Open());
}

double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int RunGameWindow(const GameWindowOptions& options) {
    // The window opens at the size the player left it, kept beside the saves.
    const std::string sizeFile =
        (std::filesystem::path(SqliteStore::DefaultPath()).parent_path() / "window-size.txt").string();
    WindowOptions opening;
    if (const auto remembered = LoadWindowSize(sizeFile)) {
        opening.width = remembered->width;
        opening.height = remembered->height;
    }
    auto window = Window::Open(opening);
    if (!window) return kExitNoWindow;
    auto renderer = GlRenderer::Create();
    if (!renderer) return kExitNoWindow;
    std::unique_ptr<AudioBackend> sound = MixerAudioBackend::OpenOrSilent();
    auto* mixer = dynamic_cast<MixerAudioBackend*>(sound.get());
    AudioBackend::Install(std::move(sound));
    // Problems still reach the terminal; the steps' chatter does not.
    Log::SetMinLevel(LogLevel::Warning);
    {
        SessionOptions session;
        session.seed = std::random_device{}();
        session.storePath = SqliteStore::DefaultPath();
        session.storeInOwnFolder = true;
        session.ads = AdMode::Rewarding;
        GameSession game(session);
        InstallMachineServices();
        // The session sizes Screen for headless runs; the window's drawable size is the truth here.
        Screen::SetSize(window->width(), window->height());
        game.Start();
        // A scene this build lacks is said and left for the start screen, not shown as a frozen one.
        MissingSceneExit missingSceneExit(game.engine());
        // Clips are made on first use; a worker makes them ahead while the first frames draw.
        GameSounds::PrepareInBackground();

        FrameStats stats(5.0);
        WindowLoopOptions loop;
        loop.maxSeconds = options.maxSeconds;
        loop.samples = WindowSamplesForRenderer();
        // A player who has not touched anything for a while is not watching every frame.
        loop.idleAfterSeconds = 10;
        loop.afterFrame = [&](const FrameReport& frame) {
            if (frame.frame == 1) {
                std::printf("dessert-factory: first frame drawn %.0f ms after start\n",
                            SecondsSince(options.launched) * 1e3);
                std::fflush(stdout);  // a pipe would hold it back until the game ends
            }
            if (!options.stats) return;
            if (stats.Add(renderer->stats(), frame.frameSeconds, frame.renderSeconds, frame.wallSeconds))
                std::printf("%s\n", stats.TakeReport().c_str());
            std::fflush(stdout);
        };
        // While the player is in another window the game stands still and is silent.
        loop.onPause = [mixer](bool paused) {
            if (mixer) mixer->SetMuted(paused);
        };
        const WindowLoopResult result = RunWindowLoop(game.engine(), *window, *renderer, loop);
        std::printf("dessert-factory: %lld frames, %lld ticks in %.1f s (%lld ticks dropped, %.1f s paused)\n",
                    result.frames, result.ticks, result.seconds, result.droppedTicks, result.pausedSeconds);
    }
    WindowSize size;
    window->SizeInPoints(size.width, size.height);
    if (!SaveWindowSize(sizeFile, size)) Log::Warning("the window's size could not be kept in ", sizeFile);
    // The store file is closed here, whichever way the window ended (its close button, SIGINT or
    // SIGTERM), so it is left whole with its log folded in. Sounds end before the device closes; the
    // desktop services go with the window.
    Store::Install(std::make_unique<MemoryStore>());
    AudioBackend::Install(nullptr);
    HapticsBackend::Install(nullptr);
    return 0;
}

int RunWindowDemo() {
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "dessert-factory: no display for a window (%s)\n",
                     DisplayUnavailableReason().c_str());
        return 1;
    }
    auto window = Window::Open();
    if (!window) return 1;
    auto renderer = GlRenderer::Create();
    if (!renderer) return 1;
    AudioBackend::Install(MixerAudioBackend::OpenOrSilent());
    GameSounds::RegisterAll();
    {
        Engine engine;
        AttachFrameServices(engine);
        engine.RegisterScene("WindowDemo", BuildDemoScene);
        engine.LoadSceneNow("WindowDemo");
        const WindowLoopResult result = RunWindowLoop(engine, *window, *renderer);
        std::printf("dessert-factory: %lld frames, %lld ticks in %.1f s (%lld ticks dropped)\n",
                    result.frames, result.ticks, result.seconds, result.droppedTicks);
    }
    // Sounds end before the device closes.
    AudioBackend::Install(nullptr);
    return 0;
}

int SaveWindowDemoPicture(const std::string& path, float seconds) {
    GameSounds::RegisterAll();
    Engine engine;
    AttachFrameServices(engine);
    Screen::SetSize(540, 960);
    engine.RegisterScene("WindowDemo", BuildDemoScene);
    engine.LoadSceneNow("WindowDemo");
    engine.input().Push({PointerEventKind::MouseMove, Vec2(380, 300), 0});
    engine.RunSeconds(seconds);
    if (!RenderToPng(engine, path)) return 1;
    std::printf("dessert-factory: wrote %s\n", path.c_str());
    return 0;
}

}  // namespace df
