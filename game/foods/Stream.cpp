/*
 * Draws a falling ribbon as a line of two points and moves them towards targetPoint frame by
 * frame. StartDispense shows the line and starts Dispense, which lowers the end point;
 * StopDispense swaps that routine for Drop, which brings both points to the target and then
 * destroys the object. The flags dispensing and dropping keep the two phases apart, and a start or
 * stop during the drop is ignored. Awake must have run first, since it supplies the line and the
 * material.
 */
#include "game/foods/Stream.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace df {

namespace {

// A point is at its target only when it lands there (MoveTowards lands exactly).
bool AtTarget(const Vec3& p, const Vec3& target) {
    return glm::length(p - target) < 1e-5f;
}

}  // namespace

void Stream::Awake() {
    lineRenderer = gameObject()->GetComponent<LineRenderer>();
    if (!lineRenderer) lineRenderer = gameObject()->AddComponent<LineRenderer>();
    lineRenderer->useWorldSpace = false;
    lineRenderer->SetPositionCount(2);
    mat = lineRenderer->material();
    if (!mat) {
        // Every stream colours its own ribbon: a template's material is shared, so each gets a copy.
        mat = std::make_shared<Material>();
    } else {
        mat = std::make_shared<Material>(*mat);
    }
    lineRenderer->SetMaterial(mat);
}

void Stream::Start() {
    ResetStream();
}

void Stream::ResetStream() {
    targetPoint = Vec3(0, -defaultDistance, 0);
    lineRenderer->SetPosition(START_INDEX, Vec3(0));
    lineRenderer->SetPosition(END_INDEX, Vec3(0));
}

void Stream::Update() {
    const float t = Time::time() * scrollSpeed;
    mat->SetMainTextureOffset(scrollDirection == ScrollDirection::Vertical ? Vec2(-t, 0) : Vec2(0, -t));
}

void Stream::StartDispense() {
    if (dispensing || dropping) return;
    dispensing = true;
    lineRenderer->SetEnabled(true);
    // This puts targetPoint back to defaultDistance below the origin, so a target of the caller's
    // own has to be set after StartDispense.
    ResetStream();
    dispenseCo = StartCoroutine(this, Dispense());
}

Routine Stream::Dispense() {
    while (dispensing) {
        // At speed 3 a target 2 below is reached in about 0.67 seconds; the loop runs on, so a
        // target moved later is still followed.
        lineRenderer->SetPosition(
            END_INDEX, MoveTowards(lineRenderer->GetPosition(END_INDEX), targetPoint, dropSpeed * Time::deltaTime()));
        co_await NextFrame{};
    }
}

void Stream::StopDispense() {
    if (!dispenseCo || dropping) return;
    // Cleared before Drop starts, because Drop leaves its loop as soon as it sees dispensing set.
    dispensing = false;
    StopCoroutine(dispenseCo);
    StartCoroutine(this, Drop());
}

Routine Stream::Drop() {
    dropping = true;
    while (true) {
        const float step = 1.5f * dropSpeed * Time::deltaTime();
        lineRenderer->SetPosition(END_INDEX, MoveTowards(lineRenderer->GetPosition(END_INDEX), targetPoint, step));
        lineRenderer->SetPosition(START_INDEX,
                                  MoveTowards(lineRenderer->GetPosition(START_INDEX), targetPoint, step));
        if ((IsReachedStartIndex() && IsReachedEndIndex()) || dispensing) break;
        co_await NextFrame{};
    }
    lineRenderer->SetEnabled(false);
    dropping = false;
    Destroy(gameObject());
}

void Stream::ForceDestroy() {
    Destroy(gameObject());
}

bool Stream::IsReachedStartIndex() const {
    return AtTarget(lineRenderer->GetPosition(START_INDEX), targetPoint);
}

bool Stream::IsReachedEndIndex() const {
    return AtTarget(lineRenderer->GetPosition(END_INDEX), targetPoint);
}

}  // namespace df
