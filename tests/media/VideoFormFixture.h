#pragma once
// A shown form holding a filter graph and a video window linked to it, for
// the tests of the components that sit on a form.
#include "MediaFixture.h"
#include "media/DSVideoWindowEx2.h"
#include "media/FilterGraph.h"

struct VideoFormFixture : MediaFixture {
    // Builds the form with its graph and video window; `AddControls` puts
    // further controls on it before it is shown.
    void SetUp() override {
        MediaFixture::SetUp();
        form = app_->CreateForm<HostForm>();
        form->SetClientSize(400, 300);
        graph = new media::TFilterGraph(form);
        video = new media::TDSVideoWindowEx2(form);
        video->SetName(L"VideoWin");
        video->SetParent(form);
        AddControls();
        video->SetFilterGraph(graph);
        form->Show();
    }
    virtual void AddControls() {}

    HostForm* form = nullptr;
    media::TFilterGraph* graph = nullptr;
    media::TDSVideoWindowEx2* video = nullptr;
};
