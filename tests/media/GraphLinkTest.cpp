/*
 * Tests the links between a filter graph component and what is tied to it: providers that add
 * their own filter, observers that receive stage notices, and components such as the sample
 * grabber and track bar that are pointed at a graph. The tests check the exact order of provider
 * stages and observer notices over a whole activate, render, play, stop and deactivate cycle. They
 * also check that a provider's filter joins an already active graph and that a component sits in
 * one graph at a time. Destroying either side of a link must leave the other side without a stale
 * pointer.
 */
#include "MediaFixture.h"
#include "Recorders.h"
#include "media/DSTrackBar.h"
#include "media/DSUtil.h"
#include "media/SampleGrabber.h"

using namespace media;

namespace {
using GraphLinks = MediaFixture;
}

TEST_F(GraphLinks, FullCycleSendsStagesAndNoticesInOrder) {
    Log log;
    TFilterGraph graph(nullptr);
    RecordingProvider provider(log, L"VideoWin");
    RecordingObserver observer(log);
    graph.AttachProvider(&provider);
    graph.AttachObserver(&observer);
    graph.OnActivate = [&](ui::TComponent*) { log.push_back("OnActivate"); };
    const std::wstring clip = Avi();

    graph.SetActive(true);
    EXPECT_TRUE(GraphHasFilter(graph, L"VideoWin"));
    EXPECT_EQ(graph.RenderFile(clip), S_OK);
    EXPECT_TRUE(graph.Play());
    graph.Stop();
    graph.SetActive(false);

    // The provider's stages bracket the addition of its filter, OnActivate fires once that filter
    // is in, and only then do observers hear gcActive 1. On deactivation, observers hear gcActive
    // 0 before the provider's filter is removed.
    const Log expected = {
        "provider fsBeforeAdd 0",
        "provider name",
        "provider filter",
        "provider fsAfterAdd 0",
        "OnActivate",
        "observer gcActive 1",
        "observer gcRendering 0",
        "observer gcRendered 0",
        "observer gcRun 0",
        "observer gcStop 0",
        "observer gcActive 0",
        "provider fsBeforeRemove 0",
        "provider filter",
        "provider fsAfterRemove 0",
    };
    EXPECT_EQ(log, expected);
    // Once the filter has been removed, the provider no longer holds one.
    EXPECT_EQ(provider.Filter(), nullptr);
    graph.DetachProvider(&provider);
    graph.DetachObserver(&observer);
}

TEST_F(GraphLinks, LinkingToAnActiveGraphAddsTheFilterButSendsObserversNothing) {
    Log log;
    TFilterGraph graph(nullptr);
    graph.SetActive(true);
    RecordingProvider provider(log, L"Late");
    RecordingObserver observer(log);
    // The observer is attached after activation, so it hears no gcActive. The provider is attached
    // to an already active graph, so its add stages run at once and its remove stages run when it
    // is detached.
    graph.AttachObserver(&observer);
    graph.AttachProvider(&provider);
    EXPECT_TRUE(GraphHasFilter(graph, L"Late"));
    graph.DetachProvider(&provider);
    EXPECT_FALSE(GraphHasFilter(graph, L"Late"));
    const Log expected = {
        "provider fsBeforeAdd 0",    "provider name",   "provider filter",         "provider fsAfterAdd 0",
        "provider fsBeforeRemove 0", "provider filter", "provider fsAfterRemove 0"};
    EXPECT_EQ(log, expected);
    graph.DetachObserver(&observer);
}

TEST_F(GraphLinks, ComponentsRegisterOnceAndMoveBetweenGraphs) {
    TFilterGraph a(nullptr), b(nullptr);
    a.SetActive(true);
    b.SetActive(true);
    TSampleGrabber grabber(nullptr);
    grabber.SetName(L"tvGrabber");
    grabber.SetFilterGraph(&a);
    // Setting the same graph a second time must not add a second filter, so the count stays 1.
    grabber.SetFilterGraph(&a);
    EXPECT_EQ(TFilterList(a.Query<IFilterGraph>(IID_IFilterGraph).get()).Count(), 1);
    grabber.SetFilterGraph(&b);
    EXPECT_FALSE(GraphHasFilter(a, L"tvGrabber"));
    EXPECT_TRUE(GraphHasFilter(b, L"tvGrabber"));
    // The grabber now lives in b, so deactivating and reactivating a does not put it back, and a
    // then holds no filters.
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(TFilterList(a.Query<IFilterGraph>(IID_IFilterGraph).get()).Count(), 0);
}

TEST_F(GraphLinks, DestroyingALinkedComponentTakesItsFilterOut) {
    TFilterGraph graph(nullptr);
    graph.SetActive(true);
    {
        TSampleGrabber grabber(nullptr);
        grabber.SetName(L"tvGrabber");
        grabber.SetFilterGraph(&graph);
        EXPECT_TRUE(GraphHasFilter(graph, L"tvGrabber"));
    }
    EXPECT_FALSE(GraphHasFilter(graph, L"tvGrabber"));
}

TEST_F(GraphLinks, DestroyedGraphIsForgottenByItsComponents) {
    // The graph is created on the heap so it can be deleted while the grabber and the track bar
    // still point at it; both must then report no graph.
    auto* graph = new TFilterGraph(nullptr);
    TSampleGrabber grabber(nullptr);
    TDSTrackBar bar(nullptr);
    grabber.SetFilterGraph(graph);
    bar.SetFilterGraph(graph);
    graph->SetActive(true);
    delete graph;
    EXPECT_EQ(grabber.FilterGraph(), nullptr);
    EXPECT_EQ(bar.FilterGraph(), nullptr);
}
